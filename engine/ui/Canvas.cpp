/*
 * Fits root canvases to the screen and works out which canvas governs a nested one. Enabling
 * registers the canvas with the current UiContext and fits it at once, and disabling unregisters
 * it. Root status is not stored: each query climbs the parents again, so enabling or disabling a
 * canvas higher up takes effect on the next query.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiContext.h"

namespace engine {
namespace {

Canvas* EnabledCanvasAbove(const Canvas& canvas) {
  for (GameObject* object = canvas.GetGameObject().ParentObject(); object != nullptr;
       object = object->ParentObject()) {
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
      auto* other = dynamic_cast<Canvas*>(object->ComponentAt(i));
      if (other != nullptr && other->Enabled()) return other;
    }
  }
  return nullptr;
}

}  // namespace

void Canvas::DeclareFields(FieldListBuilder& f) {
  Behaviour::DeclareFields(f);
  f.Add("sortingOrder", &Canvas::sortingOrder);
  f.Add("overrideSorting", &Canvas::overrideSorting);
  f.Add("scaleFactor", &Canvas::scaleFactor);
  f.Add("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit);
}

bool Canvas::IsRootCanvas() const { return EnabledCanvasAbove(*this) == nullptr; }

Canvas& Canvas::RootCanvas() {
  Canvas* root = this;
  while (Canvas* above = EnabledCanvasAbove(*root)) root = above;
  return *root;
}

int Canvas::EffectiveSortingOrder() {
  // The override of a canvas in between is not inherited: with a root at 0 and a middle canvas
  // overriding to 5, a plain canvas below both still gets 0.
  if (IsRootCanvas() || overrideSorting) return sortingOrder;
  return RootCanvas().sortingOrder;
}

RectTransform* Canvas::GetRectTransform() const { return GetGameObject().GetComponent<RectTransform>(); }

void Canvas::Wake() {
  if (GetRectTransform() == nullptr) GetGameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
  UiContext::Current().AddCanvas(*this);
  FitToScreen();
}

void Canvas::OnDisable() { UiContext::Current().RemoveCanvas(*this); }

void Canvas::FitToScreen() {
  if (!IsRootCanvas()) return;
  RectTransform* rect = GetRectTransform();
  if (rect == nullptr) return;
  // Also keeps the divisions below away from zero. At scale 2 a 1920 pixel wide screen gives a
  // size of 960 units, which the local scale turns back into 1920 pixels.
  const float scale = scaleFactor > 0.0f ? scaleFactor : 1.0f;
  const float width = static_cast<float>(Screen::Width());
  const float height = static_cast<float>(Screen::Height());
  Transform& transform = GetTransform();
  transform.SetLocalScale({scale, scale, scale});
  transform.SetRotation(Quaternion::identity);
  // With both anchors on one point, SizeDelta alone sets the rectangle's size.
  if (rect->AnchorMin() != Vector2::zero || rect->AnchorMax() != Vector2::zero) rect->SetAnchors({}, {});
  if (rect->Pivot() != Vector2{0.5f, 0.5f}) rect->SetPivot({0.5f, 0.5f});
  const Vector2 size{width / scale, height / scale};
  if (rect->SizeDelta() != size) rect->SetSizeDelta(size);
  const Vector3 centre{width * 0.5f, height * 0.5f, 0.0f};
  if (transform.Position() != centre) transform.SetPosition(centre);
}

void Canvas::ForceUpdateCanvases() {
  UiContext& context = UiContext::Current();
  for (Canvas* canvas : context.Canvases()) {
    // Fitting comes before the rebuild so that layouts are computed from the current screen size.
    if (canvas->IsActiveAndEnabled()) canvas->FitToScreen();
  }
  context.RebuildDirty();
}

}  // namespace engine
