#pragma once
// Binds an interface button to a menu state and to one of the game manager's
// actions. Click() assigns the menu state first and then runs the action, so
// an action that assigns menuState itself (MainMenu does) has the last word.
//
// Thread: main thread only.

#include "engine/core/Handle.h"
#include "engine/ui/PointerHandler.h"
#include "framework/VeskBehavior.h"
#include "variables/MenuState.h"

namespace engine {
class Button;
}

namespace vesk {

class UIButton : public VeskBehavior, public engine::PointerHandler {
 public:
  enum class Activation : int { Click = 0, Down = 1, Manual = 2 };
  enum class Action : int { None = 0, Play = 1, Main = 2, Reload = 3, Retry = 4, Skip = 5 };

  UIButton();

  // Click: the button's click event calls Click; Down: pointer down does;
  // Manual: only other code does. Read when the component wakes.
  Activation activation = Activation::Click;
  MenuState menu = MenuState::None;
  Action action = Action::None;

  void Click();
  void OnPointerDown(engine::PointerEventData& data) override;

 protected:
  void Wake() override;

 private:
  engine::Handle<engine::Button> _button;
};

}  // namespace vesk
