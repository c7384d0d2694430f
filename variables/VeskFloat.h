#pragma once
// A 32-bit float variable, stored as a float.

#include "variables/VeskVar.h"

namespace vesk {

class VeskFloat final : public VeskVar<float> {
 public:
  VeskFloat() { _stockHooks = true; }

  void Save() override;
  void FetchSavedValue() override;
};

}  // namespace vesk
