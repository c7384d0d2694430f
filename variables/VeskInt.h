#pragma once
// A 32-bit integer variable, stored as an integer.

#include <cstdint>

#include "variables/VeskVar.h"

namespace vesk {

class VeskInt final : public VeskVar<std::int32_t> {
 public:
  VeskInt() { _stockHooks = true; }

  void Save() override;
  void FetchSavedValue() override;
};

}  // namespace vesk
