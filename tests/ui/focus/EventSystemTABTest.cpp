/*
 * Checks which button EventSystemTAB selects when Tab is pressed. Each test lays out named
 * buttons, selects one, sends the key through the fixture's driver and reads the selection back by
 * name. Positions have y pointing up, so "below" means a smaller y.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Button.h"
#include "tests/engine/ui/UiFixture.h"
#include "ui/EventSystemTAB.h"

namespace vesk::testing {
namespace {

using engine::Vector2;

struct Place {
  std::string name;
  Vector2 position;
  bool navigable = true;
};

class TabNavigation : public engine::testing::UiFixture {
 protected:
  TabNavigation() {
    // Tab moves the selection only while the application counts as an editor; the last test turns
    // this off to show it.
    engine::Application::Current().SetEditor(true);
    engine::GameObject::Create("Tab")->AddComponent<EventSystemTAB>();
  }
  void Layout(const std::vector<Place>& places) {
    for (const Place& place : places) {
      auto* button = MakeRect(place.name, place.position, {80, 40})->GetGameObject().AddComponent<engine::Button>();
      if (!place.navigable) button->navigation = engine::NavigationMode::None;
    }
  }
  void Select(const std::string& name) { eventSystem->SetSelectedGameObject(engine::GameObject::Find(name)); }
  std::string Selected() const {
    engine::GameObject* selected = eventSystem->CurrentSelectedGameObject();
    return selected ? selected->Name() : "none";
  }
  // The key is held for one frame and released for another, so the next call is a new press and
  // not a held key.
  void Tab() {
    driver->PressKey(engine::KeyCode::Tab);
    Step();
    driver->ReleaseKey(engine::KeyCode::Tab);
    Step();
  }
};

TEST_F(TabNavigation, PicksRightThenLeftmostOfNearestRowBelowThenTopmost) {
  struct Case {
    const char* what;
    std::vector<Place> others;
    const char* expected;
  };
  // In the first case Diagonal is about 170 away and Right about 200, yet direction wins. In the
  // second, two buttons share the row at -150, and x -100 beats 50 although it is farther from
  // Start; Left is level with Start, so it is not below.
  const std::vector<Case> cases = {
      {"straight right beats a nearer one at 45 degrees",
       {{"Right", {200, 10}}, {"Diagonal", {120, 120}}, {"Below", {0, -100}}}, "Right"},
      {"nearest row below, its leftmost member",
       {{"Left", {-150, 0}}, {"RowNear", {50, -150}}, {"RowFar", {-100, -150}}, {"Lower", {-300, -400}}},
       "RowFar"},
      {"nothing right or below: the topmost",
       {{"UpLeft", {-200, 100}}, {"Top", {-100, 300}}}, "Top"},
      {"switched-off navigation is never chosen",
       {{"Off", {200, 0}, false}, {"OffTop", {0, 500}, false}, {"Up", {-50, 200}}}, "Up"},
  };
  for (const Case& c : cases) {
    std::vector<Place> places = c.others;
    places.push_back({"Start", {0, 0}});
    Layout(places);
    Select("Start");
    Tab();
    EXPECT_EQ(Selected(), c.expected) << c.what;
    // Removed at once, because every case creates its own "Start" and leftovers would be found by
    // name or compete as targets.
    for (const Place& place : places) engine::Object::DestroyImmediate(engine::GameObject::Find(place.name));
  }
}

TEST_F(TabNavigation, DoesNothingOnADeviceOrWithoutSelection) {
  Layout({{"Start", {0, 0}}, {"Right", {200, 0}}});
  Tab();
  EXPECT_EQ(Selected(), "none");

  // Right would be a valid target here, so staying on Start can only come from the editor flag.
  engine::Application::Current().SetEditor(false);
  Select("Start");
  Tab();
  EXPECT_EQ(Selected(), "Start");
}

}  // namespace
}  // namespace vesk::testing
