/*
 * Checks what a UIButton does when clicked: it assigns its menu state first and then calls the
 * matching action on the game manager. RecordingManager replaces the real actions with a log of
 * strings, each holding the action and the menu value at that moment, so the order of the two
 * effects shows in one comparison. Other tests cover which input reaches Click and what happens
 * without a manager.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "game/BaseGameManager.h"
#include "tests/ui/screens/ScreensFixture.h"
#include "ui/UIButton.h"
#include "ui/UICanvas.h"

namespace vesk::testing {
namespace {

// Records each action with the menu state it saw.
class RecordingManager : public BaseGameManager {
 public:
  std::vector<std::string> calls;
  VeskMenuState* menu = nullptr;
  // Joins the action and the numeric menu state, such as "StartLevel@7". The menu pointer must be
  // set before an action is called.
  void Record(const char* name) { calls.push_back(std::string(name) + "@" + std::to_string(static_cast<int>(menu->value()))); }
  void StartLevel() override { Record("StartLevel"); }
  void MainMenu() override { Record("MainMenu"); }
  void ReloadLevel() override { Record("ReloadLevel"); }
  void RetryLevel() override { Record("RetryLevel"); }
  void SkipLevel() override { Record("SkipLevel"); }
};

class Buttons : public ScreensFixture {
 protected:
  RecordingManager& Manager() {
    engine::GameObject::Create("Canvas", *main)->AddComponent<UICanvas>();
    auto* manager = engine::GameObject::Create("GameManager", *main)->AddComponent<RecordingManager>();
    manager->menu = menu;
    // Drops anything recorded during setup, so each test starts from an empty list.
    manager->calls.clear();
    return *manager;
  }
  UIButton& Button(UIButton::Activation activation, MenuState state, UIButton::Action action) {
    engine::GameObject* object = engine::GameObject::Create("Button", *main);
    object->SetActive(false);
    // The member is repointed on each call, so `button` refers to the newest button only.
    button = object->AddComponent<engine::Button>();
    UIButton* bound = object->AddComponent<UIButton>();
    bound->activation = activation;
    // The fields are set while the object is inactive, so the button wakes with its final
    // activation mode.
    bound->menu = state;
    bound->action = action;
    object->SetActive(true);
    return *bound;
  }
  engine::Button* button = nullptr;
};

TEST_F(Buttons, ScreenChangeComesBeforeEachAction) {
  RecordingManager& manager = Manager();
  struct Case {
    UIButton::Action action;
    std::string call;
  };
  const Case cases[] = {
      {UIButton::Action::Play, "StartLevel@7"},  {UIButton::Action::Main, "MainMenu@7"},
      {UIButton::Action::Reload, "ReloadLevel@7"}, {UIButton::Action::Retry, "RetryLevel@7"},
      {UIButton::Action::Skip, "SkipLevel@7"},
  };
  for (const Case& c : cases) {
    // Going back to Main first means the 7 in the expected string, the value of Game, must come
    // from this click and not from the previous case.
    Assign(MenuState::Main);
    manager.calls.clear();
    Button(UIButton::Activation::Manual, MenuState::Game, c.action).Click();
    EXPECT_EQ(manager.calls, std::vector<std::string>{c.call});
  }
  // With both settings at None, the click records nothing and the menu stays at Game from the last
  // case.
  manager.calls.clear();
  Button(UIButton::Activation::Manual, MenuState::None, UIButton::Action::None).Click();
  EXPECT_TRUE(manager.calls.empty());
  EXPECT_EQ(menu->value(), MenuState::Game) << "menu None assigns nothing";
}

TEST_F(Buttons, ActivationDecidesWhatCallsClick) {
  RecordingManager& manager = Manager();
  engine::PointerEventData pointer;

  Button(UIButton::Activation::Click, MenuState::Shop, UIButton::Action::None);
  button->onClick.Invoke();
  EXPECT_EQ(menu->value(), MenuState::Shop);

  UIButton& down = Button(UIButton::Activation::Down, MenuState::Leagues, UIButton::Action::Play);
  button->onClick.Invoke();
  EXPECT_EQ(menu->value(), MenuState::Shop) << "a Down button ignores clicks";
  down.OnPointerDown(pointer);
  EXPECT_EQ(menu->value(), MenuState::Leagues);
  // 11 is the value of Leagues, so the press changed the screen before it started the level.
  EXPECT_EQ(manager.calls, std::vector<std::string>{"StartLevel@11"});

  UIButton& manual = Button(UIButton::Activation::Manual, MenuState::Settings, UIButton::Action::None);
  button->onClick.Invoke();
  // Neither input path reaches Click, so the state stays at Leagues instead of moving to Settings.
  manual.OnPointerDown(pointer);
  EXPECT_EQ(menu->value(), MenuState::Leagues) << "a Manual button waits for code to call Click";
}

TEST_F(Buttons, WithoutAGameManagerOnlyTheScreenChanges) {
  // No manager is created here, so the Play action has nothing to call and logs a warning after
  // the state has changed.
  Button(UIButton::Activation::Manual, MenuState::Game, UIButton::Action::Play).Click();
  EXPECT_EQ(menu->value(), MenuState::Game);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "There are no " + engine::TypeNameOf<BaseGameManager>()));
}

}  // namespace
}  // namespace vesk::testing
