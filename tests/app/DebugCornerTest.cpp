// The main menu's top-left corner clicked with the mouse in a window: in
// developer mode the "DBG" button there opens the debug menu; in the
// player's game the corner opens nothing. In both the mouse is the finger.

#include "MouseGameFixture.h"
#include "variables/VeskBool.h"
#include "variables/VeskMenuState.h"

namespace vesk::testing {
namespace {

class DebugCorner : public MouseGameFixture {
 protected:
  // Inside the opener's square (130 canvas units, 20 from the corner) at
  // every canvas scale of the test window.
  engine::Vector2 Corner() const { return {12.0f, static_cast<float>(kHeight) - 12.0f}; }
  bool MainTakes() { return StepUntil([] { return Takes(MenuState::Main, "Main"); }); }
};

class DeveloperDebugCorner : public DebugCorner {
 protected:
  DeveloperDebugCorner() { shipped.developer = true; }
};

TEST_F(DebugCorner, ThePlayersMainMenuHasNoDebugOpener) {
  ASSERT_TRUE(MainTakes());
  Click(Corner());
  for (int i = 0; i < 30; ++i) Step();
  EXPECT_FALSE(ScreenShown(MenuState::Debug));
  EXPECT_TRUE(ScreenShown(MenuState::Main));
}

TEST_F(DeveloperDebugCorner, TheDevelopersMainMenuOpensTheDebugMenuFromItsCorner) {
  ASSERT_TRUE(MainTakes());
  const engine::Vector2 opener = CentreOf("Debug Open");
  ASSERT_GT(opener.x, 0.0f) << "the opener shows";
  Click(Corner());
  ASSERT_TRUE(StepUntil([] { return ScreenShown(MenuState::Debug); }, 2.0));
  EXPECT_TRUE(ScreenShown(MenuState::Main)) << "it opens over the main menu";
}

TEST_F(DeveloperDebugCorner, TheMouseIsTheFingerInALevel) {
  ASSERT_TRUE(MainTakes());
  Click(CentreOf("Play"));
  ASSERT_TRUE(StepUntil([] { return ScreenShown(MenuState::Game); }));
  for (int i = 0; i < 30; ++i) Step();
  const engine::Vector2 middle(kWidth / 2.0f, kHeight / 2.0f);
  mouse.Move(middle, false);
  mouse.Button(middle, true);
  ASSERT_TRUE(StepUntil([&] { return data->touchDown->value(); }, 0.5)) << "a held button is a held finger";
  mouse.Button(middle, false);
  EXPECT_TRUE(StepUntil([&] { return !data->touchDown->value(); }, 0.5));
}

}  // namespace
}  // namespace vesk::testing
