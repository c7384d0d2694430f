/*
 * Wires a button to a debug view: Wake adds the click listener, then sets the object's own active
 * state from the editor flag, and a click runs the virtual Action, so an override is used as well.
 */
#include "devtools/debugmenu/DebugButton.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/UIView.h"

namespace vesk {

void DebugButton::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("debugView", &DebugButton::debugView);
}

void DebugButton::Wake() {
  _button = GetComponent<engine::Button>();
  if (engine::Button* button = _button.Get()) button->onClick.Add([this] { Action(); }, this);
  GetGameObject().SetActive(engine::Application::Current().IsEditor());
}

void DebugButton::Action() {
  engine::Button* button = _button.Get();
  // Action is public, so it checks the button itself instead of relying on having been called by a
  // click.
  if (button == nullptr || !button->Interactable()) return;
  UIView* view = debugView.Get();
  if (view == nullptr) return;
  if (view->GetGameObject().ActiveSelf()) {
    view->Hide();
  } else {
    view->Show();
  }
}

}  // namespace vesk
