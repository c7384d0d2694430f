#pragma once
// A layer-mask variable, stored as the mask's 32-bit integer.

#include <cstdint>

#include "variables/VeskVar.h"

namespace vesk {

class VeskLayerMask : public VeskVar<LayerMask> {
 public:
  VeskLayerMask() = default;

  void Save() override;
  void FetchSavedValue() override;
};

}  // namespace vesk
