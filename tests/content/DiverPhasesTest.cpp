// The shipped divers' dive phases, in the shipped game headless on fixed
// 1/60 s frames: the opponent waits on its board until the player's next
// diver stands, and only then aims; each diver leans towards the pool with
// its marker and launches at the angle of its lean.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ShippedGame.h"
#include "characters/CharacterController.h"
#include "content/ScriptedPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "game/DivingPlatform.h"
#include "game/GameData.h"
#include "variables/VeskEvent.h"
#include "variables/VeskMenuState.h"

namespace vesk::testing {
namespace {

using engine::Vector3;
using testsupport::ShippedGame;

constexpr float kRadToDeg = 57.29578f;

class DiverPhases : public ::testing::Test {
 protected:
  DiverPhases() { engine::Log::SetConsoleEnabled(false); }
  ~DiverPhases() override { engine::Log::SetConsoleEnabled(true); }

  // The first level under way: both divers on their boards.
  void StartLevel() {
    ASSERT_TRUE(game.Open());
    int loads = 0;
    game.data->onLevelLoaded->BindListener(VeskEvent::Callback([&loads] { ++loads; }));
    game.Boot();
    ASSERT_TRUE(game.StepUntil([&] { return ShippedGame::ScreenShown(MenuState::Main) && loads == 1; }));
    ASSERT_TRUE(ShippedGame::Tap("Play"));
    ASSERT_TRUE(game.StepUntil([] { return ShippedGame::ScreenShown(MenuState::Game); }));
    ASSERT_NE(Diver(0), nullptr);
    ASSERT_NE(Diver(1), nullptr);
  }
  static CharacterController* Diver(int playerIndex) {
    for (DivingPlatform* platform : engine::FindObjectsOfType<DivingPlatform>()) {
      if (platform->playerIndex == playerIndex) return platform->character.Get();
    }
    return nullptr;
  }
  // Degrees between the diver's body and the vertical.
  static float Lean(const CharacterController& diver) {
    return Vector3::Angle(diver.GetTransform().Up(), Vector3::up);
  }

  ShippedGame game{"diverphases"};
};

TEST_F(DiverPhases, TheOpponentAimsOnlyOnceThePlayersNextDiverStands) {
  StartLevel();
  CharacterController* opponent = Diver(1);
  game.StepSeconds(3.0);
  EXPECT_EQ(Diver(0)->gameplayState, GameplayState::Aim);
  EXPECT_EQ(opponent->gameplayState, GameplayState::Wait);
  EXPECT_EQ(opponent->horizontalTarget, -1.0f) << "no aim picked while it waits";
  EXPECT_EQ(opponent->horizontalProgress, 0.0f) << "its pointer stands still";

  // The player's diver gone, the next one on the board ends the wait.
  CharacterController* first = Diver(0);
  first->Death();
  ASSERT_TRUE(game.StepUntil([&] { return Diver(0) != first; }, 2.0));
  ASSERT_TRUE(game.StepUntil([&] { return opponent->gameplayState == GameplayState::Aim; }, 0.1));
  EXPECT_GE(opponent->horizontalTarget, 0.0f) << "its aim is picked on the goal";
  EXPECT_LE(opponent->horizontalTarget, 1.0f);
  EXPECT_GT(opponent->verticalTarget, 0.0f);
  EXPECT_LT(opponent->verticalTarget, 1.0f) << "the goal lies on the marker's run";
  EXPECT_TRUE(game.StepUntil([&] { return opponent->horizontalProgress > 0.0f; }, 0.5)) << "its pointer swings";
}

// Both divers aim in turn (the player's by the scripted player): through a
// marker's run the diver leans towards the pool by 60 degrees times the
// marker's progress, and the launch leaves at 90 degrees less its lean at
// the release.
TEST_F(DiverPhases, EachDiverLeansWithItsMarkerAndLaunchesAtTheAngleOfItsLean) {
  StartLevel();
  content::ScriptedPlayer player(*game.engine);
  struct Watch {
    float leanAtRelease = 0;
    float lastProgress = 0;
    float worstLeanError = 0;
    bool leanedAway = false;
    bool launched = false;
  };
  Watch watches[2];
  ASSERT_TRUE(game.StepUntil(
      [&] {
        player.Play();
        for (int index : {0, 1}) {
          const CharacterController* diver = Diver(index);
          Watch& watch = watches[index];
          if (watch.launched || diver == nullptr) continue;
          if (diver->isAirborne) {
            watch.launched = true;
            const Vector3 v = diver->GetGameObject().GetComponent<engine::Rigidbody>()->Velocity();
            const float elevation = std::atan2(v.y, std::hypot(v.x, v.z)) * kRadToDeg;
            EXPECT_NEAR(elevation, 90.0f - watch.leanAtRelease, 2.0f) << "diver " << index;
            continue;
          }
          if (diver->gameplayState != GameplayState::Aim) continue;
          // The lean may show the marker's progress of this frame or of the
          // one before, as the frame's updates fall.
          watch.leanAtRelease = Lean(*diver);
          const float error = std::min(std::fabs(watch.leanAtRelease - 60.0f * diver->verticalProgress),
                                       std::fabs(watch.leanAtRelease - 60.0f * watch.lastProgress));
          watch.worstLeanError = std::max(watch.worstLeanError, error);
          watch.lastProgress = diver->verticalProgress;
          if (diver->verticalProgress > 0.1f && diver->GetTransform().Up().z <= 0.0f) watch.leanedAway = true;
        }
        return watches[0].launched && watches[1].launched;
      },
      30.0));
  for (int index : {0, 1}) {
    SCOPED_TRACE("diver " + std::to_string(index));
    EXPECT_LT(watches[index].worstLeanError, 0.1f) << "the lean follows the marker";
    EXPECT_FALSE(watches[index].leanedAway) << "it leans towards the pool";
    EXPECT_GT(watches[index].leanAtRelease, 20.0f) << "the goal lies well out on the marker's run";
  }
}

}  // namespace
}  // namespace vesk::testing
