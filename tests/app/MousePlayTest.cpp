// The shipped game played with the mouse in a window: real SDL mouse events
// go through the presenter's event pump and the UI's event system, from the
// Play button through the dives of a level to the end screen's Continue.

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "MouseGameFixture.h"
#include "content/ScriptedPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/DivingPlatform.h"
#include "variables/VeskEvent.h"
#include "variables/VeskInt.h"
#include "variables/VeskMenuState.h"
#include "variables/VeskSceneReference.h"

namespace vesk::testing {
namespace {

class MousePlay : public MouseGameFixture {
 protected:
  void SetUp() override {
    MouseGameFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    data->onLevelLoaded->BindListener(VeskEvent::Callback([this] { ++levelsLoaded; }));
    data->onLevelComplete->BindListener(VeskEvent::Callback([this] { ++completes; }));
    data->onLevelFail->BindListener(VeskEvent::Callback([this] { ++fails; }));
  }

  int levelsLoaded = 0;
  int completes = 0;
  int fails = 0;
};

TEST_F(MousePlay, ClicksPlayDivesToTheResultAndClicksOnFromTheEndScreen) {
  ASSERT_TRUE(StepUntil([&] { return Takes(MenuState::Main, "Main") && levelsLoaded == 1; }));
  EXPECT_EQ(CurrentLevel(), "Level 1");

  // A click beside the button does nothing; a click on it starts the match.
  const engine::Vector2 play = CentreOf("Play");
  Click({4.0f, play.y});
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_EQ(data->menuState->value(), MenuState::Main) << "a click off the button";
  Click(play);
  EXPECT_EQ(data->menuState->value(), MenuState::Matchmaking);
  ASSERT_TRUE(StepUntil([&] { return ScreenShown(MenuState::Game); }));

  // The dives: the scripted player's presses as mouse events.
  content::ScriptedPlayer player(std::make_unique<MouseSink>(kHeight));
  ASSERT_TRUE(StepUntil(
      [&] {
        player.Play();
        return completes + fails > 0;
      },
      300.0));
  // The Game screen's score row followed every point.
  int best = 0;
  for (DivingPlatform* platform : engine::FindObjectsOfType<DivingPlatform>()) {
    best = std::max(best, platform->score);
    const char* row = platform->playerIndex == 0 ? "Player Score" : "Rival Score";
    const std::string expected = platform->playerIndex == 0
                                     ? "YOU  " + std::to_string(platform->score)
                                     : std::to_string(platform->score) + "  " + platform->username;
    EXPECT_EQ(engine::GameObject::Find(row)->GetComponent<engine::TextLabel>()->GetText(), expected);
  }
  EXPECT_EQ(best, data->firstTo->value());
  EXPECT_EQ(completes + fails, 1);
  // Either result: the end screen's button, clicked, goes back to the main
  // menu with the next level, or the same one again after a loss.
  const bool won = completes == 1;
  EXPECT_EQ(data->levelNumber->value(), won ? 2 : 1);
  const MenuState endScreen = won ? MenuState::EndComplete : MenuState::EndFail;
  ASSERT_TRUE(StepUntil([&] { return Takes(endScreen, won ? "EndComplete" : "EndFail"); }));
  Click(CentreOf(won ? "Continue" : "Retry"));
  ASSERT_TRUE(StepUntil([&] { return levelsLoaded == 2; }));
  EXPECT_EQ(CurrentLevel(), won ? "Level 2" : "Level 1");
  ASSERT_TRUE(StepUntil([&] { return ScreenShown(MenuState::Main); }));
  EXPECT_FALSE(ScreenShown(endScreen));
}

}  // namespace
}  // namespace vesk::testing
