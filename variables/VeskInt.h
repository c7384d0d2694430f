#pragma once
// A 32-bit integer variable, stored as an integer.

#include <cstdint>

#include "variables/VeskVar.h"

namespace vesk {

class VeskInt : public VeskVar<std::int32_t> {
 public:
  VeskInt() = default;

  void Save() override;
  void FetchSavedValue() override;
};

}  // namespace vesk
