/*
 * Turns pointer positions into steps for the DebugMenu found at wake. OnBeginDrag must set the
 * start point first, or the first step would be measured from where the last drag ended.
 */
#include "devtools/debugmenu/DebugDragArrow.h"

#include "devtools/debugmenu/DebugMenu.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"

namespace vesk {

void DebugDragArrow::Wake() { _debugMenu = GetGameObject().GetComponentInParent<DebugMenu>(); }

void DebugDragArrow::OnBeginDrag(engine::PointerEventData& data) { _lastPosition = data.position; }

void DebugDragArrow::OnDrag(engine::PointerEventData& data) {
  if (DebugMenu* menu = _debugMenu.Get()) menu->OnDrag(data.position - _lastPosition);
  _lastPosition = data.position;
}

}  // namespace vesk
