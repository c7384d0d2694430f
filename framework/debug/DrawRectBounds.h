#pragma once
// Outlines the bounds of a rectangle-based interface hierarchy as a gizmo
// wire cube; drawn only by the editor's gizmo pass (OnDrawGizmos) and only
// when the object carries a RectTransform.
//
// Thread: main thread only.

#include "engine/core/FieldList.h"
#include "engine/math/Color.h"
#include "framework/VeskBehavior.h"

namespace vesk {

class DrawRectBounds : public VeskBehavior {
 public:
  bool includeRoot = true;
  engine::Color color = engine::Color(1, 0, 0, 1);

  static void DeclareFields(engine::FieldListBuilder& f);

  // The editor's gizmo hook.
  void OnDrawGizmos();
};

}  // namespace vesk
