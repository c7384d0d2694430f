#pragma once
// Measures the renderer bounds of its object and its active descendants
// (SetBounds) and keeps them, with rounded copies, for the designer to read.
// Rounding is to the nearest integer with halves going to the even
// neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). The fields keep the last
// measurement until SetBounds runs again; no renderer measures zero bounds.
//
// Thread: main thread only.

#include "engine/core/Behaviour.h"
#include "engine/core/FieldList.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace vesk {

class ChildrenBounds : public engine::Behaviour {
 public:
  // The size of `boundsRounded`.
  engine::Vector3 size;
  // The centre of `bounds` minus the object's world position, and that
  // rounded component by component.
  engine::Vector3 relativeCenter;
  engine::Vector3 relativeRoundedCenter;
  // The union of the world bounds of the renderers on the object and its
  // active descendants, and that with centre and size rounded.
  engine::Bounds bounds;
  engine::Bounds boundsRounded;

  static void DeclareFields(engine::FieldListBuilder& f);

  void SetBounds();

  // Each component to the nearest integer, halves to the even neighbour.
  static engine::Vector3 Round(const engine::Vector3& value);
};

}  // namespace vesk
