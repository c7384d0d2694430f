#pragma once
// Base of the post-processing effects a VolumeProfile holds. An effect has
// an `active` flag and named parameters (see VolumeParameter); profiles copy
// their effects with Clone.
//
// Thread: main thread only.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/rendering/VolumeParameter.h"

namespace engine {

class VolumeComponent {
 public:
  virtual ~VolumeComponent() = default;

  bool active = true;

  // The effect's parameters in their declared order.
  virtual std::vector<VolumeParameterBase*> Parameters() = 0;
  virtual std::unique_ptr<VolumeComponent> Clone() const = 0;

  // The parameter of that name, or null.
  VolumeParameterBase* FindParameter(std::string_view name);
  void SetAllOverridesTo(bool state);

 protected:
  VolumeComponent() = default;
  VolumeComponent(const VolumeComponent&) = default;
  VolumeComponent& operator=(const VolumeComponent&) = default;
};

}  // namespace engine
