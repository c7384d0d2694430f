/*
 * Answers, for an object, what the canvas groups on it and above it add up to. The three static
 * queries share one upward walk, VisitGroups, and differ only in what their visitor gathers and
 * when it ends the walk; with no enabled group they give true, true and 1.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

// Calls visit(group) for each enabled group from `object` up, until a group
// that ignores its parents or until visit returns false.
template <class Visit>
void VisitGroups(const GameObject& object, Visit&& visit) {
  for (const GameObject* current = &object; current != nullptr; current = current->ParentObject()) {
    bool stop = false;
    for (const CanvasGroup* group : current->GetComponents<CanvasGroup>()) {
      if (!group->Enabled()) continue;
      if (!visit(*group)) return;
      // Only remembered here, so that the other groups on the same object still count before the
      // climb ends.
      stop = stop || group->ignoreParentGroups;
    }
    if (stop) return;
  }
}

}  // namespace

void CanvasGroup::DeclareFields(FieldListBuilder& f) {
  Behaviour::DeclareFields(f);
  f.Add("alpha", &CanvasGroup::_alpha);
  f.Add("interactable", &CanvasGroup::interactable);
  f.Add("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  f.Add("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

void CanvasGroup::SetAlpha(float alpha) { _alpha = std::clamp(alpha, 0.0f, 1.0f); }

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  bool allowed = true;
  VisitGroups(object, [&](const CanvasGroup& group) {
    allowed = group.interactable;
    // The first group that forbids interaction settles the answer and ends the walk.
    return allowed;
  });
  return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
  bool allowed = true;
  VisitGroups(object, [&](const CanvasGroup& group) {
    allowed = group.blocksRaycasts;
    return allowed;
  });
  return allowed;
}

float CanvasGroup::CombinedAlpha(const GameObject& object) {
  float alpha = 1.0f;
  VisitGroups(object, [&](const CanvasGroup& group) {
    // Opacity multiplies: 0.5 on the object and 0.5 on a parent give 0.25.
    alpha *= group.Alpha();
    return true;
  });
  return alpha;
}

}  // namespace engine
