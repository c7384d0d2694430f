// The shipped game played level after level by the scripted player,
// headless on fixed 1/60 s frames: what the first level teaches, and which
// feedback events the road plays.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ShippedGame.h"
#include "characters/PlayerController.h"
#include "characters/abilities/JumpAbility.h"
#include "characters/abilities/RagdollAbility.h"
#include "characters/abilities/TutorialAbility.h"
#include "characters/movement/BaseGroundedAbility.h"
#include "characters/movement/BaseJumpAbility.h"
#include "content/InstructionsOverlay.h"
#include "content/ScriptedPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/TextLabel.h"
#include "feedback/FeedbackDispatcher.h"
#include "feedback/FeedbackObject.h"
#include "feedback/FeedbacksList.h"
#include "feedback/SlowmotionVolume.h"
#include "game/BaseDiamondBehavior.h"
#include "game/BaseEndingTrigger.h"
#include "game/DivingPlatform.h"
#include "game/GameData.h"
#include "ui/UIInstructions.h"
#include "variables/VeskEvent.h"
#include "variables/VeskInt.h"
#include "variables/VeskMenuState.h"

namespace vesk::testing {
namespace {

class ScriptedRoad : public ::testing::Test {
 protected:
  ScriptedRoad() { engine::Log::SetConsoleEnabled(false); }
  ~ScriptedRoad() override { engine::Log::SetConsoleEnabled(true); }

  // Boots to the main menu over the first level.
  void Boot() {
    ASSERT_TRUE(game.Open());
    data = game.data;
    data->onLevelLoaded->BindListener(VeskEvent::Callback([this] {
      ++levelsLoaded;
      if (onLevelLoaded) onLevelLoaded();
    }));
    data->onLevelEnd->BindListener(VeskEvent::Callback([this] { ++levelsEnded; }));
    game.Boot();
    ASSERT_TRUE(game.StepUntil([&] { return ScreenShown(MenuState::Main) && levelsLoaded == 1; }));
    std::vector<UIInstructions*> overlays = engine::FindObjectsOfType<UIInstructions>(true);
    ASSERT_EQ(overlays.size(), 1u);
    overlay = overlays.front();
  }

  // Plays until `levels` more levels have ended: Play on the main menu, the
  // scripted player's dives, Continue or Retry on the end screen, each
  // tapped once after its screen has shown for a second, as a player reads
  // it. `watch` runs after every frame.
  void PlayLevels(int levels, const std::function<void()>& watch) {
    content::ScriptedPlayer player(*game.engine);
    const int until = levelsEnded + levels;
    MenuState read = MenuState::None;
    int readFrames = 0;
    const bool ended = game.StepUntil(
        [&] {
          watch();
          player.Play();
          const MenuState state = data->menuState->value();
          readFrames = state == read ? readFrames + 1 : 0;
          read = state;
          const char* button = state == MenuState::Main          ? "Play"
                               : state == MenuState::EndComplete ? "Continue"
                               : state == MenuState::EndFail     ? "Retry"
                                                                 : nullptr;
          if (button != nullptr && readFrames == 60 && ScreenShown(state)) testsupport::ShippedGame::Tap(button);
          if (readFrames >= 60 && !ScreenShown(state)) readFrames = 59;
          return levelsEnded >= until;
        },
        200.0 * levels);
    ASSERT_TRUE(ended) << levelsEnded << " levels ended";
  }

  // The hint the overlay shows: its label's text while it is visible, else
  // empty.
  std::string ShownHint() const {
    if (!overlay.Exists() || !overlay->visible || !overlay->GetGameObject().ActiveInHierarchy()) return "";
    const engine::TextLabel* label = overlay->textMesh.Get();
    return label != nullptr ? label->GetText() : "(no label)";
  }
  int LevelNumber() const { return data->levelNumber->value(); }
  // The player's platform's points, or -1 without one loaded.
  static int PlayerScore() {
    for (const DivingPlatform* platform : engine::FindObjectsOfType<DivingPlatform>()) {
      if (platform->playerIndex == 0) return platform->score;
    }
    return -1;
  }
  static bool ScreenShown(MenuState state) { return testsupport::ShippedGame::ScreenShown(state); }

  testsupport::ShippedGame game{"scripted-road"};
  GameData* data = nullptr;
  engine::Handle<UIInstructions> overlay;
  int levelsLoaded = 0;
  int levelsEnded = 0;
  std::function<void()> onLevelLoaded;
};

// One showing of a hint: its text, the player's platform's score as it
// showed, and the slowest time scale while it showed.
struct Showing {
  std::string text;
  int score = -1;
  double slowest = 1.0;
};

TEST_F(ScriptedRoad, TheFirstLevelTeachesEachDiveInOrderInSlowMotion) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  ASSERT_EQ(LevelNumber(), 1);
  std::vector<Showing> shown;
  std::string last;
  bool outsideTheFirstLevel = false;
  PlayLevels(1, [&] {
    const std::string hint = ShownHint();
    if (!hint.empty()) {
      outsideTheFirstLevel = outsideTheFirstLevel || LevelNumber() != 1;
      if (hint != last) shown.push_back({hint, PlayerScore()});
      shown.back().slowest = std::min(shown.back().slowest, engine::Time::Current().TimeScale());
    }
    last = hint;
  });
  EXPECT_FALSE(outsideTheFirstLevel);

  // Each diver without a point first waits for the pointer to face the goal
  // (hold to aim), then for the marker to reach it (release to jump); once
  // the platform has two points, a dive from the high board is told to flip
  // on its way down. The slow motion holds each moment until the player
  // acts.
  std::size_t aims = 0;
  while (aims < shown.size() && shown[aims].text != content::InstructionsOverlay::kHoldToFlip) ++aims;
  ASSERT_GE(aims, 2u);
  EXPECT_EQ(aims % 2, 0u) << "every aim the tutorial started it also finished";
  ASSERT_GT(shown.size(), aims) << "no flip hint";
  for (std::size_t i = 0; i < shown.size(); ++i) {
    SCOPED_TRACE("hint " + std::to_string(i));
    if (i < aims) {
      EXPECT_EQ(shown[i].text, i % 2 == 0 ? content::InstructionsOverlay::kHoldToAim
                                          : content::InstructionsOverlay::kReleaseToJump);
      EXPECT_EQ(shown[i].score, 0);
    } else {
      EXPECT_EQ(shown[i].text, content::InstructionsOverlay::kHoldToFlip);
      EXPECT_EQ(shown[i].score, 2);
    }
    EXPECT_LT(shown[i].slowest, 0.5) << "the game slows down while the hint shows";
  }
  // The hints go away once acted on, and the game runs at full speed again.
  EXPECT_EQ(ShownHint(), "");
  EXPECT_EQ(data->instructions->value(), -1);
  EXPECT_EQ(engine::Time::Current().TimeScale(), 1.0);
}

template <class T>
bool Loaded() {
  return !engine::FindObjectsOfType<T>(true).empty();
}

// Whether a component that raises `type` is loaded (templates included);
// Damage, Death and Wasted are raised by nothing in the game.
bool RaiserIsLoaded(FeedbackType type) {
  switch (type) {
    case FeedbackType::Collision:
      return Loaded<RagdollAbility>();
    case FeedbackType::Diamond:
      return Loaded<BaseDiamondBehavior>();
    case FeedbackType::Finish:
      return Loaded<BaseEndingTrigger>();
    case FeedbackType::Goal:
      return Loaded<DivingPlatform>();
    case FeedbackType::Jump:
      return Loaded<JumpAbility>() || Loaded<BaseJumpAbility>();
    case FeedbackType::Land:
      return Loaded<BaseGroundedAbility>();
    case FeedbackType::Slowmotion:
      return Loaded<SlowmotionVolume>();
    case FeedbackType::SlowmotionEnd:
      return Loaded<PlayerController>();
    case FeedbackType::SlowmotionStart:
      return Loaded<TutorialAbility>();
    default:
      return false;
  }
}

// Every event whose effects ship, and whose raiser the levels carry, plays
// on the road: the scripted player's dives over the first levels (the
// tutorial's pauses included, and the slow-motion volumes of the levels
// after the first) reach every one of them, and no hint shows after the
// first level.
TEST_F(ScriptedRoad, EveryShippedFeedbackWhoseRaiserIsInTheLevelsPlays) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  std::map<FeedbackType, int> raised;
  FeedbackDispatcher::SetDispatchListener([&raised](FeedbackType type) { ++raised[type]; });
  std::set<FeedbackType> raisable;
  std::set<std::string> levels;
  const auto members = EnumMembersOf<FeedbackType>();
  const auto note = [&] {
    levels.insert(game.CurrentLevel());
    for (const engine::EnumName& member : members) {
      const auto type = static_cast<FeedbackType>(member.value);
      if (RaiserIsLoaded(type)) raisable.insert(type);
    }
  };
  note();
  onLevelLoaded = note;
  bool hintAfterTheFirstLevel = false;
  double slowestAfterTheFirstLevel = 1.0;
  // Enough levels for the scripted player to win its way past the first.
  PlayLevels(8, [&] {
    if (LevelNumber() == 1) return;
    hintAfterTheFirstLevel = hintAfterTheFirstLevel || !ShownHint().empty();
    slowestAfterTheFirstLevel = std::min(slowestAfterTheFirstLevel, engine::Time::Current().TimeScale());
  });
  ASSERT_FALSE(HasFatalFailure());
  FeedbackDispatcher::SetDispatchListener(nullptr);
  EXPECT_EQ(levels.count("Level 2"), 1u) << "a level after the first";
  EXPECT_FALSE(hintAfterTheFirstLevel);
  EXPECT_LT(slowestAfterTheFirstLevel, 0.5) << "the volumes slow the dives down";

  int shipped = 0;
  for (const engine::Handle<FeedbackObject>& handle : data->feedbacks->objects) {
    if (!handle.Exists() || handle->feedbacks.empty()) continue;
    const std::optional<FeedbackType> type = EnumFromString<FeedbackType>(handle->Name());
    ASSERT_TRUE(type.has_value()) << handle->Name();
    if (raisable.count(*type) == 0) continue;
    ++shipped;
    EXPECT_GT(raised[*type], 0) << handle->Name() << " never played on the road";
  }
  EXPECT_GT(shipped, 0);
  // The tutorial slows the first level down; the volumes, the later ones.
  EXPECT_GT(raised[FeedbackType::SlowmotionStart], 0);
  EXPECT_GT(raised[FeedbackType::Slowmotion], 0);
}

}  // namespace
}  // namespace vesk::testing
