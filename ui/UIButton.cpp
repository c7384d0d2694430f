/*
 * Turns a press into a menu state assignment followed by one call on the game manager. Wake
 * connects the engine button's click event, while pointer down arrives through the handler
 * registered in the constructor. Both routes end in Click, which checks its data and manager
 * before use.
 */
#include "ui/UIButton.h"

#include "engine/ui/Button.h"
#include "game/BaseGameData.h"
#include "game/BaseGameManager.h"
#include "game/GameData.h"
#include "variables/VeskMenuState.h"

namespace vesk {

UIButton::UIButton() : engine::PointerHandler({engine::PointerEventKind::Down}) {}

void UIButton::Wake() {
  _button = GetComponent<engine::Button>();
  if (activation == Activation::Click && _button.Exists()) {
    // The handler keeps a handle instead of a bare pointer, so a late event finds null once this
    // component is gone.
    engine::Handle<UIButton> self(this);
    _button->onClick.Add(
        [self] {
          if (UIButton* button = self.Get()) button->Click();
        },
        this);
  }
}

void UIButton::OnPointerDown(engine::PointerEventData&) {
  if (activation == Activation::Down && IsActiveAndEnabled()) Click();
}

void UIButton::Click() {
  GameData* data = gameData();
  if (menu != MenuState::None && data != nullptr && data->menuState.Exists()) data->menuState->value(menu);
  // Without a GameData the menu state is skipped, but the action can still run through the base
  // instance.
  BaseGameData* registry = data != nullptr ? data : BaseGameData::Instance();
  if (registry == nullptr) return;
  BaseGameManager* manager = nullptr;
  if (!registry->TryGetManager(manager)) return;
  switch (action) {
    case Action::None:
      break;
    case Action::Play:
      manager->StartLevel();
      break;
    case Action::Main:
      manager->MainMenu();
      break;
    case Action::Reload:
      manager->ReloadLevel();
      break;
    case Action::Retry:
      manager->RetryLevel();
      break;
    case Action::Skip:
      manager->SkipLevel();
      break;
  }
}

}  // namespace vesk
