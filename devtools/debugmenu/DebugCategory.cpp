/*
 * Keeps a group's editors, its separator and the menu's layout in step with one hidden flag.
 * SetVisibility is where that flag is written, and both Setup and the header's toggle go through
 * it. OnEnable finds the menu's rect and works out from the sibling order whether a separator is
 * wanted; until then a layout rebuild does nothing.
 */
#include "devtools/debugmenu/DebugCategory.h"

#include <algorithm>

#include "devtools/debugmenu/DebugMenu.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "framework/VeskExtensions.h"

namespace vesk {

void DebugCategory::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("title", &DebugCategory::title);
  f.Add("separator", &DebugCategory::separator);
}

void DebugCategory::OnEnable() {
  if (auto* menu = GetGameObject().GetComponentInParent<DebugMenu>(true)) {
    _debugMenuRect = menu->GetComponent<engine::RectTransform>();
  }
  RebuildMenuLayouts();
  const engine::Transform& transform = GetTransform();
  const engine::Transform* parent = transform.Parent();
  const engine::Transform* next = nullptr;
  // The sibling after this one decides. In header, editor, header the first header gets a
  // separator; with two headers in a row the first gets none, and neither does a last child, which
  // has no next sibling.
  if (parent != nullptr) next = parent->GetChild(static_cast<std::size_t>(transform.GetSiblingIndex()) + 1);
  _separatorEnabled = next != nullptr && next->GetGameObject().GetComponent<DebugCategory>() == nullptr;
  if (!_hidden && _separatorEnabled && separator) separator->SetActive(true);
}

void DebugCategory::Setup(const std::string& name, bool hidden) {
  if (engine::TextLabel* label = title.Get()) label->SetText(name);
  SetVisibility(hidden);
  if (separator) separator->GetTransform().SetAsLastSibling();
}

void DebugCategory::SetVisibility(bool hidden) {
  _hidden = hidden;
  for (const engine::Handle<engine::GameObject>& editor : _submitBehaviors) {
    if (editor) editor->SetActive(!hidden);
  }
  // Needs both conditions: opening a group with nothing below it must not bring up its separator.
  if (separator) separator->SetActive(!hidden && _separatorEnabled);
  RebuildMenuLayouts();
}

// Leaves the object's active state as it is; the object follows the group from the next
// SetVisibility on.
void DebugCategory::AddSubmitBehavior(engine::GameObject* object) {
  if (object == nullptr) return;
  const engine::Handle<engine::GameObject> handle(object);
  if (std::find(_submitBehaviors.begin(), _submitBehaviors.end(), handle) != _submitBehaviors.end()) return;
  _submitBehaviors.push_back(handle);
}

void DebugCategory::RebuildMenuLayouts() {
  if (engine::RectTransform* rect = _debugMenuRect.Get()) VeskExtensions::ForceRebuildLayouts(rect);
}

}  // namespace vesk
