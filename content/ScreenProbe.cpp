/*
 * Reads screen state from UIView's table and clicks buttons by calling their handlers directly, so
 * no pointer event or raycast is involved.
 */
#include "content/ScreenProbe.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/UIView.h"

namespace content {

bool ScreenProbe::Shown(vesk::MenuState state) {
  auto& table = vesk::UIView::UIViewTable();
  const auto found = table.find(state);
  // The handle is tested before it is followed, because an entry may outlast its view.
  return found != table.end() && found->second.Exists() && found->second->IsVisible() &&
         found->second->GetGameObject().ActiveSelf();
}

bool ScreenProbe::Tap(const char* name) {
  engine::GameObject* object = engine::GameObject::Find(name);
  if (object == nullptr || !object->ActiveInHierarchy()) return false;
  auto* button = object->GetComponent<engine::Button>();
  if (button == nullptr || !button->IsInteractable()) return false;
  // A graphic covering the button does not stop this click.
  button->onClick.Invoke();
  return true;
}

}  // namespace content
