/*
 * Merges what several components on one object say about its size into a single number per axis.
 * Each query scans the components afresh through Property and caches nothing, so the result
 * follows components being enabled, disabled or changed at once. Minimum, preferred and flexible
 * sizes are decided separately and may come from different components.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

bool Active(const Component& component) {
  if (auto* behaviour = dynamic_cast<const Behaviour*>(&component)) return behaviour->IsActiveAndEnabled();
  return component.GetGameObject().ActiveInHierarchy();
}

template <class Read>
float Property(const RectTransform& rect, Read&& read) {
  float best = 0.0f;
  int bestPriority = -1000000;
  bool found = false;
  const GameObject& object = rect.GetGameObject();
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    Component* component = object.ComponentAt(i);
    const auto* source = dynamic_cast<const LayoutSource*>(component);
    if (source == nullptr || !Active(*component)) continue;
    const float value = read(*source);
    // Skipped before priorities are compared, so a high-priority source without an opinion does
    // not hide a lower one. Zero is an opinion.
    if (value < 0.0f) continue;
    const int priority = source->LayoutPriority();
    // Values 50 at priority 1 and 80 at priority 0 give 50; at equal priority they give 80.
    if (!found || priority > bestPriority) {
      best = value;
      bestPriority = priority;
      found = true;
    } else if (priority == bestPriority) {
      best = std::max(best, value);
    }
  }
  return best;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
  return Property(rect, [axis](const LayoutSource& s) { return s.MinSize(axis); });
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
  // The two values may come from different sources, so a minimum of 120 lifts a preferred size of
  // 80 to 120.
  return std::max(GetMinSize(rect, axis),
                  Property(rect, [axis](const LayoutSource& s) { return s.PreferredSize(axis); }));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
  return Property(rect, [axis](const LayoutSource& s) { return s.FlexibleSize(axis); });
}

// Priority plays no part here: one active source asking to be left out is enough.
bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
  const GameObject& object = rect.GetGameObject();
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    Component* component = object.ComponentAt(i);
    const auto* source = dynamic_cast<const LayoutSource*>(component);
    if (source && Active(*component) && source->IgnoresLayout()) return true;
  }
  return false;
}

}  // namespace engine
