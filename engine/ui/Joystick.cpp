/*
 * Converts a pointer position into the stick's direction; a position that cannot be mapped, or a
 * rectangle with no width or height, leaves the previous direction in place.
 */
#include "engine/ui/Joystick.h"

#include "engine/core/GameObject.h"
#include "engine/math/Rect.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Joystick::Follow(const PointerEventData& data) {
  const RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
  if (rect == nullptr) return;
  Vector2 local;
  if (!RectTransform::ScreenPointToLocalPointInRectangle(*rect, data.position, local)) return;
  const Rect area = rect->GetRect();
  const Vector2 half = area.size() * 0.5f;
  if (half.x == 0.0f || half.y == 0.0f) return;
  // On a 200 by 100 rectangle, a point 50 right and 25 up of the centre gives (0.5, 0.5).
  Vector2 input = (local - area.center()) / half;
  if (input.sqrMagnitude() > 1.0f) input = input.normalized();
  if (input.magnitude() < deadZone) input = Vector2::zero;
  _input = input;
}

}  // namespace engine
