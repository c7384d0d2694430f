/*
 * Checks the debug menu as a whole: its cheats on level, result and diamonds, the switches for
 * frame rate view and console, the sliding pages with their tabs, dragging the panel, and the
 * button that opens the debug screen. Tests build the menu through one helper that keeps the panel
 * inactive until it is configured, because waking is when the menu looks at its surroundings.
 * Effects are read from the game-data values, from the call list of the recording manager, or from
 * the state of the scene objects. Slides and screen changes need stepped frames before their
 * result can be checked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "devtools/debugmenu/DebugButton.h"
#include "devtools/debugmenu/DebugDragArrow.h"
#include "devtools/debugmenu/DebugMenu.h"
#include "devtools/debugmenu/FrameRateMonitor.h"
#include "devtools/debugmenu/LogConsole.h"
#include "engine/core/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/devtools/debugmenu/DebugMenuFixture.h"
#include "ui/UIView.h"

namespace vesk::testing {
namespace {

using Calls = std::vector<std::string>;

class DebugMenuTest : public DebugMenuFixture {
 protected:
  // The panel at y = 100 under the canvas; `configure` runs before it wakes.
  DebugMenu& Menu(const std::function<void(DebugMenu&)>& configure = {}) {
    engine::RectTransform* panel = MakeRect("Debug", {0, 100}, {800, 1200});
    // While the panel is inactive the added component does not wake, which leaves room to set its
    // fields first.
    panel->GetGameObject().SetActive(false);
    auto* menu = panel->GetGameObject().AddComponent<DebugMenu>();
    if (configure) configure(*menu);
    panel->GetGameObject().SetActive(true);
    return *menu;
  }
};

// Going back stops at 1: from 1 it stays at 1, from 3 it goes to 2, and a start of 0 is lifted to
// 1. Each cheat asks for the main menu exactly once, even when the number did not change.
TEST_F(DebugMenuTest, LevelNumberCheatsStayAtOneOrAboveAndReturnToTheMainMenu) {
  struct Case {
    int start;
    void (DebugMenu::*cheat)();
    int expected;
  };
  DebugMenu& menu = Menu();
  Manager();
  for (const Case& c : {Case{1, &DebugMenu::PreviousLevelNumber, 1}, Case{3, &DebugMenu::PreviousLevelNumber, 2},
                        Case{0, &DebugMenu::PreviousLevelNumber, 1}, Case{3, &DebugMenu::NextLevelNumber, 4}}) {
    data->levelNumber->value(c.start);
    // The manager is shared by all cases, so the calls of the previous case have to go first.
    manager->calls.clear();
    (menu.*c.cheat)();
    EXPECT_EQ(data->levelNumber->value(), c.expected) << c.start;
    EXPECT_EQ(manager->calls, Calls{"MainMenu"});
  }
}

TEST_F(DebugMenuTest, ManagerCheatsReachTheManagerAndDoNothingWithoutOne) {
  DebugMenu& menu = Menu();
  menu.LevelComplete();  // no manager yet: nothing, no crash
  menu.Home();
  // The manager appears after the menu has woken, so the calls below reach it only if the menu
  // looks for it when a cheat is used. The two earlier calls are not made up for.
  Manager();
  menu.LevelComplete();
  menu.LevelFail();
  menu.LevelReload();
  menu.ResetData();
  EXPECT_EQ(manager->calls, (Calls{"LevelComplete(true)", "LevelFail(true)", "ReloadLevel", "ResetData"}));
}

TEST_F(DebugMenuTest, DiamondCheats) {
  DebugMenu& menu = Menu();
  data->diamondsOverallCount->value(42);
  data->diamondsLevelCount->value(7);
  // Rich sets the overall count instead of adding to the 42 and leaves the level count alone,
  // whereas Poor clears both.
  menu.Rich();
  EXPECT_EQ(data->diamondsOverallCount->value(), 100000);
  EXPECT_EQ(data->diamondsLevelCount->value(), 7);
  menu.Poor();
  EXPECT_EQ(data->diamondsOverallCount->value(), 0);
  EXPECT_EQ(data->diamondsLevelCount->value(), 0);
}

// A monitor inside the menu wakes with it: the menu's wake already sees the
// monitor's active parts, and only those.
TEST_F(DebugMenuTest, AMonitorInsideTheMenuGivesItsActiveAdvancedView) {
  // Both pointers are filled inside the configure callback, which runs before Menu returns, and
  // are read only afterwards.
  engine::CanvasGroup* shown = nullptr;
  engine::CanvasGroup* inactive = nullptr;
  Menu([&](DebugMenu& menu) {
    auto* monitor = engine::GameObject::Create("Monitor")->AddComponent<FrameRateMonitor>();
    monitor->GetTransform().SetParent(&menu.GetTransform());
    const auto module = [&](const char* name) {
      engine::GameObject* object = engine::GameObject::Create(name);
      object->GetTransform().SetParent(&monitor->GetTransform());
      return object->AddComponent<engine::CanvasGroup>();
    };
    // The inactive module is added first and its name carries the same [ADVANCED] tag, so a search
    // that took the first match without looking at the active state would hide the wrong one.
    inactive = module("[ADVANCED] Spare");
    inactive->GetGameObject().SetActive(false);
    shown = module("[ADVANCED] Module");
  });
  EXPECT_EQ(shown->Alpha(), 0.0f);
  EXPECT_EQ(inactive->Alpha(), 1.0f) << "an inactive transform is not looked at";
}

// Puts a monitor and a console into the scene, outside the menu, and gives the menu only the three
// switches. The menu has to find both objects itself, the inactive console included. They must
// exist before Menu is called, because that call wakes it.
class DebugSwitches : public DebugMenuTest {
 protected:
  DebugSwitches() {
    monitor = engine::GameObject::Create("Monitor")->AddComponent<FrameRateMonitor>();
    engine::GameObject* advancedObject = engine::GameObject::Create("[ADVANCED] Module");
    advancedObject->GetTransform().SetParent(&monitor->GetTransform());
    advanced = advancedObject->AddComponent<engine::CanvasGroup>();
    console = engine::GameObject::Create("Console")->AddComponent<LogConsole>();
    console->GetGameObject().SetActive(false);
    fps = VeskAssets::Create<VeskBool>("showFPSDebug");
    full = VeskAssets::Create<VeskBool>("showFullDebug");
    consoleSwitch = VeskAssets::Create<VeskBool>("showConsoleDebug");
    Menu([&](DebugMenu& menu) {
      menu.showFPSDebug = fps;
      menu.showFullDebug = full;
      menu.showConsoleDebug = consoleSwitch;
    });
  }
  FrameRateMonitor* monitor = nullptr;
  engine::CanvasGroup* advanced = nullptr;
  LogConsole* console = nullptr;
  VeskBool* fps = nullptr;
  VeskBool* full = nullptr;
  VeskBool* consoleSwitch = nullptr;
};

// Waking hides the advanced view, but it does not carry the switch values over to the objects: the
// monitor stays on and the console stays off.
TEST_F(DebugSwitches, WakeHidesTheAdvancedViewAndAppliesNothingElse) {
  EXPECT_EQ(advanced->Alpha(), 0.0f);
  EXPECT_TRUE(monitor->GetGameObject().ActiveSelf());
  EXPECT_FALSE(console->GetGameObject().ActiveSelf());
}

TEST_F(DebugSwitches, FullViewNeedsTheMonitorAndTheMonitorTakesTheFullViewAlong) {
  // Writing a switch takes effect at once; no frame is stepped before the checks.
  fps->value(false);
  EXPECT_FALSE(monitor->GetGameObject().ActiveSelf());

  // The two switches pull each other in one direction each: full on turns the monitor on, and
  // monitor off turns full off. The full view therefore never remains set without its monitor.
  full->value(true);
  EXPECT_TRUE(fps->value()) << "the full view switches the monitor on";
  EXPECT_TRUE(monitor->GetGameObject().ActiveSelf());
  EXPECT_EQ(advanced->Alpha(), 1.0f);

  fps->value(false);
  EXPECT_FALSE(full->value()) << "the monitor switches the full view off";
  EXPECT_FALSE(monitor->GetGameObject().ActiveSelf());
  EXPECT_EQ(advanced->Alpha(), 0.0f);
}

TEST_F(DebugSwitches, ConsoleSwitchShowsAndOpensTheConsole) {
  consoleSwitch->value(true);
  EXPECT_TRUE(console->GetGameObject().ActiveSelf());
  EXPECT_TRUE(console->IsOpen());
  consoleSwitch->value(false);
  EXPECT_FALSE(console->GetGameObject().ActiveSelf());
}

// Three pages in one container with a tab for each, paired by index. The menu places the pages
// itself, since they are all created at the same position.
class DebugPages : public DebugMenuTest {
 protected:
  DebugPages() {
    container = MakeRect("Pages", {0, 0}, {800, 1000});
    for (int i = 0; i < 3; ++i) {
      pages.push_back(MakeRect("Page" + std::to_string(i), {0, 0}, {800, 1000}, container));
      tabs.push_back(MakeRect("Tab" + std::to_string(i), {0, 0}, {100, 50})->GetGameObject().AddComponent<engine::Button>());
    }
    menu = &Menu([&](DebugMenu& m) {
      m.categoryParent = container;
      for (int i = 0; i < 3; ++i) m.categories.push_back({pages[i], tabs[i]});
    });
  }
  void StepSeconds(double seconds) {
    // Steps frames of 0.05 s. Summed steps can land just below the target, so the small margin
    // keeps rounding from adding a frame: 0.4 s gives eight frames, not nine.
    for (double t = 0; t + 1e-9 < seconds; t += 0.05) engine->StepFrame(0.05);
  }
  std::vector<bool> Active() const {
    std::vector<bool> active;
    for (engine::RectTransform* page : pages) active.push_back(page->GetGameObject().ActiveSelf());
    return active;
  }
  std::vector<bool> Interactable() const {
    std::vector<bool> interactable;
    for (engine::Button* tab : tabs) interactable.push_back(tab->Interactable());
    return interactable;
  }

  engine::RectTransform* container = nullptr;
  std::vector<engine::RectTransform*> pages;
  std::vector<engine::Button*> tabs;
  DebugMenu* menu = nullptr;
};

TEST_F(DebugPages, PagesLieSideBySideAndATabSlidesToItsPage) {
  // The pages stand 2000 apart, at 0, 2000 and 4000, although each is only 800 wide.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(pages[i]->AnchoredPosition().x, 2000.0f * i);
  tabs[2]->onClick.Invoke();
  // The chosen tab is locked at once, before any frame of the slide has run.
  EXPECT_EQ(Interactable(), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(Active(), (std::vector<bool>{true, true, true})) << "pages switch off after the slide";
  StepSeconds(0.4);
  // The container moves, not the pages: showing page 2 means moving it by -2 * 2000.
  EXPECT_FLOAT_EQ(container->AnchoredPosition().x, -4000.0f);
  EXPECT_EQ(Active(), (std::vector<bool>{false, false, true}));
}

TEST_F(DebugPages, NewChoiceDuringASlideCancelsItsPageSwitchAndStartsFromWhereItIs) {
  tabs[1]->onClick.Invoke();
  StepSeconds(0.15);
  const float midway = container->AnchoredPosition().x;
  // These two bounds make sure that the slide is really under way; otherwise the rest would prove
  // nothing about an interruption.
  ASSERT_LT(midway, 0.0f);
  ASSERT_GT(midway, -2000.0f);
  tabs[2]->onClick.Invoke();
  // 0.15 s + 0.2 s is 0.35 s after the first choice but only 0.2 s after the second, so no page
  // may be switched off yet.
  StepSeconds(0.2);  // past the first choice's 0.3 s page switch
  EXPECT_EQ(Active(), (std::vector<bool>{true, true, true})) << "the first switch was cancelled";
  EXPECT_LT(container->AnchoredPosition().x, midway);
  // Now 0.4 s have passed since the second choice, enough for its slide and its page switch.
  StepSeconds(0.2);
  EXPECT_FLOAT_EQ(container->AnchoredPosition().x, -4000.0f);
  EXPECT_EQ(Active(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(Interactable(), (std::vector<bool>{true, true, false}));
}

// Each drag event moves the panel by the change since the previous event, and the result is held
// between -300 and the start at 100. From 1000 to 1050 the panel stays at 100; down to 900 is
// -150, giving -50; back to 1000 is +100, giving 50 and not 100, because the overrun is not
// remembered. Down to 400 stops at -300, and up to 700 gives 0.
TEST_F(DebugMenuTest, DragStopsAtTheStartPositionAndAtTheLimit) {
  DebugMenu& menu = Menu([](DebugMenu& m) { m.dragLimit = -300; });
  auto* rect = menu.GetComponent<engine::RectTransform>();
  engine::RectTransform* handle = MakeRect("Arrow", {0, 0}, {50, 50}, rect);
  auto* arrow = handle->GetGameObject().AddComponent<DebugDragArrow>();

  engine::PointerEventData pointer;
  pointer.position = {500, 1000};
  arrow->OnBeginDrag(pointer);
  for (const auto& [to, expected] : std::vector<std::pair<float, float>>{
           {1050, 100}, {900, -50}, {1000, 50}, {400, -300}, {700, 0}}) {
    pointer.position.y = to;
    arrow->OnDrag(pointer);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, expected) << to;
  }
}

TEST_F(DebugMenuTest, DebugButtonTogglesTheScreenOnlyInTheEditorAndWhileInteractable) {
  engine::GameObject& screen = MakeRect("Debug Screen", {0, 0}, {800, 1200})->GetGameObject();
  screen.SetActive(false);
  screen.AddComponent<engine::Canvas>();
  screen.AddComponent<engine::CanvasGroup>();
  screen.AddComponent<engine::GraphicRaycaster>();
  auto* view = screen.AddComponent<UIView>();
  view->viewName = MenuState::Debug;
  screen.SetActive(true);
  Step(2);  // a screen that starts hidden
  ASSERT_FALSE(screen.ActiveSelf());

  auto make = [&](bool editor) {
    // The editor flag is set before the object is activated, because the button hides itself on
    // waking when it does not run in the editor.
    engine::Application::Current().SetEditor(editor);
    engine::GameObject& object = MakeRect("Toggle", {0, 0}, {50, 50})->GetGameObject();
    object.SetActive(false);
    object.AddComponent<engine::Button>();
    object.AddComponent<DebugButton>()->debugView = view;
    object.SetActive(true);
    return &object;
  };
  engine::GameObject* onDevice = make(false);
  EXPECT_FALSE(onDevice->ActiveSelf());

  engine::GameObject* inEditor = make(true);
  ASSERT_TRUE(inEditor->ActiveSelf());
  auto* button = inEditor->GetComponent<engine::Button>();
  button->onClick.Invoke();
  // Showing or hiding the screen takes several frames, so its active state is checked only after
  // these.
  Step(30);
  EXPECT_TRUE(screen.ActiveSelf());
  button->SetInteractable(false);
  // Calls the action directly instead of through the click event, so the refusal must come from
  // the action itself and not from the way a click is delivered.
  inEditor->GetComponent<DebugButton>()->Action();
  Step(30);
  EXPECT_TRUE(screen.ActiveSelf()) << "not interactable: no toggle";
  button->SetInteractable(true);
  button->onClick.Invoke();
  Step(30);
  EXPECT_FALSE(screen.ActiveSelf());
}

}  // namespace
}  // namespace vesk::testing
