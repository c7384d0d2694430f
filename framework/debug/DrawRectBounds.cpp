/*
 * Registers the two tunable fields on top of the base class's, then on each gizmo callback
 * measures the rectangle hierarchy and sets the gizmo colour before the cube, since the cube call
 * takes none.
 */
#include "framework/debug/DrawRectBounds.h"

#include "engine/ui/RectTransform.h"
#include "framework/VeskUtilities.h"
#include "framework/debug/DebugDraw.h"

namespace vesk {

void DrawRectBounds::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("includeRoot", &DrawRectBounds::includeRoot);
  f.Add("color", &DrawRectBounds::color);
}

void DrawRectBounds::OnDrawGizmos() {
  const auto* rect = GetComponent<engine::RectTransform>();
  if (rect == nullptr) return;
  const engine::Bounds bounds = VeskUtilities::CalculateRectBounds(rect, includeRoot);
  DebugDraw::SetGizmoColor(color);
  DebugDraw::DrawGizmoWireCube(bounds.center, bounds.size());
}

}  // namespace vesk
