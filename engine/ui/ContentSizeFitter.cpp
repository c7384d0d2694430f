/*
 * Resizes the object's own rectangle from its layout sizes, one axis at a time, when the layout
 * rebuild calls the SetLayout methods. SetDirty requests that rebuild, and does nothing on an
 * object without a RectTransform.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::DeclareFields(FieldListBuilder& f) {
  Behaviour::DeclareFields(f);
  f.Add("horizontalFit", &ContentSizeFitter::horizontalFit)
      .Names({{"Unconstrained", 0}, {"MinSize", 1}, {"PreferredSize", 2}});
  f.Add("verticalFit", &ContentSizeFitter::verticalFit)
      .Names({{"Unconstrained", 0}, {"MinSize", 1}, {"PreferredSize", 2}});
}

void ContentSizeFitter::SetDirty() {
  if (auto* rect = GetGameObject().GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void ContentSizeFitter::Fit(int axis) {
  RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
  if (rect == nullptr) return;
  const FitMode fit = axis == 0 ? horizontalFit : verticalFit;
  // An unconstrained axis is left untouched, so its size stays under the control of whatever else
  // sets it.
  if (fit == FitMode::Unconstrained) return;
  const float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                             : LayoutUtility::GetPreferredSize(*rect, axis);
  // Goes through the current anchors, so stretched anchors do not change the size asked for.
  rect->SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace engine
