/*
 * Collects the graphics under a screen point by walking the canvas's object tree depth first.
 * Enabling and disabling keep the UI context's raycaster list in step, and Raycast starts a fresh
 * Walk that appends to the caller's vector without clearing it.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiContext.h"

namespace engine {
namespace {

struct Walk {
  const Vector2& point;
  GraphicRaycaster& module;
  int sortingOrder = 0;
  int depth = 0;
  std::vector<RaycastResult>& results;

  void Visit(GameObject& object, bool isRoot) {
    // An inactive object ends the walk for its whole subtree.
    if (!object.ActiveInHierarchy()) return;
    // Only the presence of both components is tested, so a nested canvas whose raycaster is
    // disabled is still skipped. The root is exempt because it carries both itself.
    if (!isRoot && object.GetComponent<GraphicRaycaster>() != nullptr && object.GetComponent<Canvas>() != nullptr) {
      return;
    }
    // Nothing here changes the tree: the live lists are walked.
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
      auto* graphic = dynamic_cast<Graphic*>(object.ComponentAt(i));
      if (graphic == nullptr) continue;
      // The number is taken before the hit test, so misses use one up too: if only the third
      // graphic is hit, its depth is 2. Parents are numbered before their children.
      const int order = depth++;
      if (!graphic->IsRaycastHit(point)) continue;
      RaycastResult hit;
      hit.gameObject = Handle<GameObject>(&object);
      hit.graphic = Handle<Graphic>(graphic);
      hit.module = Handle<GraphicRaycaster>(&module);
      hit.depth = order;
      hit.sortingOrder = sortingOrder;
      hit.screenPosition = point;
      results.push_back(hit);
    }
    const Transform& transform = object.GetTransform();
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) Visit(transform.GetChild(i)->GetGameObject(), false);
  }
};

}  // namespace

void GraphicRaycaster::OnEnable() { UiContext::Current().AddRaycaster(*this); }
void GraphicRaycaster::OnDisable() { UiContext::Current().RemoveRaycaster(*this); }

void GraphicRaycaster::Raycast(const Vector2& screenPoint, std::vector<RaycastResult>& results) {
  if (!IsActiveAndEnabled()) return;
  Canvas* canvas = GetGameObject().GetComponent<Canvas>();
  if (canvas == nullptr || !canvas->IsActiveAndEnabled()) return;
  Walk walk{screenPoint, *this, canvas->EffectiveSortingOrder(), 0, results};
  walk.Visit(GetGameObject(), true);
}

}  // namespace engine
