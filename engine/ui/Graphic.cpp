/*
 * Answers whether a pointer hits a canvas-drawn component and asks for a layout rebuild each time
 * the component is enabled or disabled. The rectangle, canvas and effects are looked up on every
 * call rather than cached, so changes to the hierarchy or the components need no notice here.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/MaterialEffect.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::DeclareFields(FieldListBuilder& f) {
  Behaviour::DeclareFields(f);
  f.Add("color", &Graphic::color);
  f.Add("raycastTarget", &Graphic::raycastTarget);
}

RectTransform* Graphic::GetRectTransform() const { return GetGameObject().GetComponent<RectTransform>(); }

Canvas* Graphic::GetCanvas() const { return GetGameObject().GetComponentInParent<Canvas>(true); }

// An object with no canvas at or above it, or with no RectTransform, can't be hit. The canvas
// groups are asked last, only for a point already inside the rectangle.
bool Graphic::IsRaycastHit(const Vector2& screenPoint) const {
  if (!raycastTarget || !IsActiveAndEnabled()) return false;
  const Canvas* canvas = GetCanvas();
  if (canvas == nullptr || !canvas->IsActiveAndEnabled()) return false;
  const RectTransform* rect = GetRectTransform();
  if (rect == nullptr || !RectTransform::RectangleContainsScreenPoint(*rect, screenPoint)) return false;
  return CanvasGroup::AllowsRaycasts(GetGameObject());
}

std::vector<MaterialEffect*> Graphic::Effects() const {
  std::vector<MaterialEffect*> effects;
  for (MaterialEffect* effect : GetGameObject().GetComponents<MaterialEffect>()) {
    if (effect->Enabled()) effects.push_back(effect);
  }
  return effects;
}

// Without a RectTransform there is nothing to mark, so the call does nothing.
void Graphic::SetLayoutDirty() {
  if (RectTransform* rect = GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void Graphic::OnEnable() { SetLayoutDirty(); }
void Graphic::OnDisable() { SetLayoutDirty(); }

}  // namespace engine
