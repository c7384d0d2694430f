#include "framework/tools/ChildrenBounds.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/VeskExtensions.h"

namespace vesk {

void ChildrenBounds::DeclareFields(engine::FieldListBuilder& f) {
  engine::Behaviour::DeclareFields(f);
  f.Add("size", &ChildrenBounds::size);
  f.Add("relativeCenter", &ChildrenBounds::relativeCenter);
  f.Add("relativeRoundedCenter", &ChildrenBounds::relativeRoundedCenter);
  // The two boxes are no declared fields: the field lists have no box kind.
  // A copy starts with zero boxes until its own SetBounds.
}

engine::Vector3 ChildrenBounds::Round(const engine::Vector3& value) {
  // nearbyint under the default rounding mode sends halves to the even neighbour.
  return {std::nearbyint(value.x), std::nearbyint(value.y), std::nearbyint(value.z)};
}

void ChildrenBounds::SetBounds() {
  bounds = VeskExtensions::GetChildrenBounds(&GetGameObject());
  relativeCenter = bounds.center - GetTransform().Position();
  relativeRoundedCenter = Round(relativeCenter);
  boundsRounded = engine::Bounds(Round(bounds.center), Round(bounds.size()));
  size = boundsRounded.size();
}

}  // namespace vesk
