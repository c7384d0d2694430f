#pragma once
// A 32-bit float variable, stored as a float.

#include "variables/VeskVar.h"

namespace vesk {

class VeskFloat : public VeskVar<float> {
 public:
  VeskFloat() = default;

  void Save() override;
  void FetchSavedValue() override;
};

}  // namespace vesk
