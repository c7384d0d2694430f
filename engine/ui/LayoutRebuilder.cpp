/*
 * Finds which rectangle a change must be rebuilt from, and runs the rebuild itself by walking the
 * rectangle tree recursively. Calculate gathers sizes from the leaves upward and Control applies
 * them from the top down, once per axis. A flag in the shared UI context tells both entry points
 * that a rebuild is under way. Inactive objects are skipped together with their subtrees.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiContext.h"

namespace engine {
namespace {

// Only behaviours have an enabled flag; other components count as active whenever their object is.
bool ActiveComponent(const Component& component) {
  if (auto* behaviour = dynamic_cast<const Behaviour*>(&component)) return behaviour->IsActiveAndEnabled();
  return component.GetGameObject().ActiveInHierarchy();
}

// Collects handles up front rather than pointers, so a component destroyed by an earlier callback
// in the same loop reads as null and is skipped. The cast crosses from Component to interfaces
// unrelated to it by inheritance.
template <class T>
std::vector<Handle<Component>> Active(const GameObject& object) {
  std::vector<Handle<Component>> found;
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    Component* component = object.ComponentAt(i);
    if (dynamic_cast<T*>(component) && ActiveComponent(*component)) found.emplace_back(component);
  }
  return found;
}

bool HasActiveGroup(const GameObject& object) { return !Active<LayoutGroup>(object).empty(); }
bool HasActiveController(const GameObject& object) { return !Active<LayoutController>(object).empty(); }

std::vector<RectTransform*> ChildRects(const RectTransform& rect) {
  std::vector<RectTransform*> children;
  for (Transform* child : rect.GetTransform().Children()) {
    if (auto* childRect = child->GetGameObject().GetComponent<RectTransform>()) children.push_back(childRect);
  }
  return children;
}

void Calculate(RectTransform& rect, bool horizontal) {
  if (!rect.GetGameObject().ActiveInHierarchy()) return;
  // Children go first because a group's totals are built from the sizes its children report.
  for (RectTransform* child : ChildRects(rect)) Calculate(*child, horizontal);
  for (const Handle<Component>& entry : Active<LayoutSource>(rect.GetGameObject())) {
    auto* source = dynamic_cast<LayoutSource*>(entry.Get());
    if (source == nullptr) continue;
    if (horizontal) source->CalculateLayoutInputHorizontal();
    else source->CalculateLayoutInputVertical();
  }
}

void Control(RectTransform& rect, bool horizontal) {
  if (!rect.GetGameObject().ActiveInHierarchy()) return;
  const std::vector<Handle<Component>> controllers = Active<LayoutController>(rect.GetGameObject());
  // Self controllers run in the first round, so the groups on the same object then place children
  // inside the final size.
  for (int selfPass = 1; selfPass >= 0; --selfPass) {
    for (const Handle<Component>& entry : controllers) {
      auto* controller = dynamic_cast<LayoutController*>(entry.Get());
      if (controller == nullptr || controller->IsSelfController() != (selfPass == 1)) continue;
      if (horizontal) controller->SetLayoutHorizontal();
      else controller->SetLayoutVertical();
    }
  }
  // Comes last, since children are sized against a rectangle that must already be settled.
  for (RectTransform* child : ChildRects(rect)) Control(*child, horizontal);
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
  Engine* engine = Engine::Current();
  if (engine == nullptr) return;
  UiContext& context = engine->State<UiContext>();
  // Sizes set during a rebuild would otherwise queue another one.
  if (context.IsRebuilding()) return;
  RectTransform* root = &rect;
  bool inLayout = HasActiveController(rect.GetGameObject());
  for (RectTransform* parent = rect.ParentRect(); parent != nullptr; parent = parent->ParentRect()) {
    // The climb stops at the first parent without an active group, even if a group sits higher up.
    // With groups on A and B, marking C in A > B > C queues A; without the one on B, C is queued
    // only if it has a controller of its own.
    if (!HasActiveGroup(parent->GetGameObject())) break;
    root = parent;
    inLayout = true;
  }
  if (inLayout) context.MarkDirty(*root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
  Engine* engine = Engine::Current();
  if (engine == nullptr) return;
  UiContext& context = engine->State<UiContext>();
  // The earlier value is put back at the end, so a nested rebuild does not clear the flag for the
  // outer one.
  const bool wasRebuilding = context.IsRebuilding();
  context.SetRebuilding(true);
  Calculate(rect, true);
  Control(rect, true);
  // Vertical inputs wait until widths are placed, so a height that depends on width, as with
  // wrapped text, can use the new one.
  Calculate(rect, false);
  Control(rect, false);
  context.SetRebuilding(wasRebuilding);
}

}  // namespace engine
