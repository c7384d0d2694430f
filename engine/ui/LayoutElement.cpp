/*
 * Exposes the override values as fields and asks for a layout rebuild on the object's rectangle.
 * The values are plain members that signal nothing when written, so code changing them at run time
 * has to call SetDirty afterwards.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutElement::DeclareFields(FieldListBuilder& f) {
  Behaviour::DeclareFields(f);
  f.Add("ignoreLayout", &LayoutElement::ignoreLayout);
  f.Add("minWidth", &LayoutElement::minWidth);
  f.Add("minHeight", &LayoutElement::minHeight);
  f.Add("preferredWidth", &LayoutElement::preferredWidth);
  f.Add("preferredHeight", &LayoutElement::preferredHeight);
  f.Add("flexibleWidth", &LayoutElement::flexibleWidth);
  f.Add("flexibleHeight", &LayoutElement::flexibleHeight);
  f.Add("layoutPriority", &LayoutElement::layoutPriority);
}

void LayoutElement::SetDirty() {
  // An object without a rectangle has nothing to lay out and is skipped.
  if (auto* rect = GetGameObject().GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

}  // namespace engine
