#pragma once
// A flag variable. Stored as the integer 1 (true) or 0 (false); reads back true exactly
// when the stored integer is 1.

#include "variables/VeskVar.h"

namespace vesk {

class VeskBool final : public VeskVar<bool> {
 public:
  VeskBool() { _stockHooks = true; }

  void Save() override;
  void FetchSavedValue() override;
};

}  // namespace vesk
