// The shipped game played with the mouse in a window: real SDL mouse events
// go through the presenter's event pump and the UI's event system, from the
// Play button through the dives of a level to the end view, which counts
// the level's diamonds into the balance, and its Continue.

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "MouseGameFixture.h"
#include "content/ScriptedPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/DiamondsCount.h"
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

  // The text an end view's counter of `kind` shows, when the counter lies
  // inside the window and is drawn (active, not faded out); else "(hidden)".
  static std::string ShownCount(DiamondsCount::DiamondsCountType kind, const engine::GameObject& view) {
    for (DiamondsCount* counter : engine::FindObjectsOfType<DiamondsCount>()) {
      const engine::TextLabel* label = counter->Label();
      if (counter->diamondsNumberType != kind || label == nullptr) continue;
      bool onView = false;
      for (const engine::Transform* at = &counter->GetTransform(); at != nullptr; at = at->Parent()) {
        onView = onView || at == &view.GetTransform();
      }
      if (!onView) continue;
      const std::array<engine::Vector3, 4> c = label->GetGameObject().GetComponent<engine::RectTransform>()->WorldCorners();
      const bool inside = c[0].x >= 0.0f && c[0].y >= 0.0f && c[2].x <= kWidth && c[2].y <= kHeight;
      if (!inside || !label->GetGameObject().ActiveInHierarchy() ||
          engine::CanvasGroup::CombinedAlpha(label->GetGameObject()) < 0.99f) {
        return "(hidden)";
      }
      return label->GetText();
    }
    return "(none)";
  }
};

TEST_F(MousePlay, ClicksPlayDivesToTheResultSeesTheDiamondsPaidAndClicksOnFromTheEndScreen) {
  ASSERT_TRUE(StepUntil([&] { return Takes(MenuState::Main, "Main") && levelsLoaded == 1; }));
  EXPECT_EQ(CurrentLevel(), "Level 1");
  const int balanceBefore = data->diamondsOverallCount->value();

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
  const char* viewName = won ? "EndComplete" : "EndFail";
  ASSERT_TRUE(StepUntil([&] { return Takes(endScreen, viewName); }));

  // The end view: the diamonds the dives collected, the bonus a win's
  // multiplier adds and the multiplier, and the balance they were paid
  // into, top right, once the counters have counted up.
  using Kind = DiamondsCount::DiamondsCountType;
  const engine::GameObject& view = *engine::GameObject::Find(viewName);
  const int paid = data->diamondsLevelCount->value();
  const int multiplier = data->diamondsMultiplicator->value();
  EXPECT_GT(paid, 0) << "the dives collect diamonds";
  EXPECT_EQ(multiplier >= 2, won);
  EXPECT_EQ(data->diamondsOverallCount->value(), balanceBefore + paid);
  const std::string collected = std::to_string(paid / std::max(multiplier, 1));
  const std::string bonus = std::to_string(paid - paid / std::max(multiplier, 1));
  const std::string balance = std::to_string(balanceBefore + paid);
  EXPECT_TRUE(StepUntil([&] {
    return ShownCount(Kind::LevelNoBonus, view) == collected && ShownCount(Kind::Bonus, view) == bonus &&
           ShownCount(Kind::Multiplicator, view) == "x" + std::to_string(multiplier) &&
           ShownCount(Kind::Overall, view) == balance;
  })) << ShownCount(Kind::LevelNoBonus, view) << " + " << ShownCount(Kind::Bonus, view) << " ("
      << ShownCount(Kind::Multiplicator, view) << "), balance " << ShownCount(Kind::Overall, view) << "; expected "
      << collected << " + " << bonus << " (x" << multiplier << "), balance " << balance;

  Click(CentreOf(won ? "Continue" : "Retry"));
  ASSERT_TRUE(StepUntil([&] { return levelsLoaded == 2; }));
  EXPECT_EQ(CurrentLevel(), won ? "Level 2" : "Level 1");
  ASSERT_TRUE(StepUntil([&] { return ScreenShown(MenuState::Main); }));
  EXPECT_FALSE(ScreenShown(endScreen));
}

}  // namespace
}  // namespace vesk::testing
