#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CharactersFixture.h"
#include "characters/RecordObject.h"
#include "characters/ReplayInputs.h"
#include "variables/VeskFloat.h"

namespace vesk::testing {
namespace {

using engine::GameObject;
using Frame = RecordObject::RecordData;

class ReplayInputsTest : public CharactersFixture {
 protected:
  ReplayInputsTest() : data(MakeGameData()) { data.levelDuration = Make<VeskFloat>("levelDuration"); }

  RecordObject* MakeRecord(std::vector<Frame> frames) {
    auto* record = engine::Object::Create<RecordObject>("record");
    record->data = std::move(frames);
    return record;
  }
  ReplayInputs* MakeSource(RecordObject* record, bool startDown = false) {
    GameObject* character = GameObject::Create("Replayed");
    character->SetActive(false);
    character->GetTransform().SetPosition({1, 0, 0});
    auto* source = character->AddComponent<ReplayInputs>();
    source->recordObject = record;
    source->touchDown(startDown);
    source->onTouchBegan().BindListener([this] { events.push_back("began"); });
    source->onTouchEnded().BindListener([this] { events.push_back("ended"); });
    character->SetActive(true);
    return source;
  }
  void PlayUntil(float seconds) {
    data.levelDuration->value(seconds);
    Step();
  }

  GameData& data;
  std::vector<std::string> events;
};

TEST_F(ReplayInputsTest, PlaysOneDueFramePerRenderedFrameAfterAReleaseAtZero) {
  ReplayInputs* source = MakeSource(
      MakeRecord({Frame(0.05f, true, {0.1f, 0}, {}, {}, {}), Frame(0.06f, false, {}, {}, {}, {}),
                  Frame(0.5f, true, {}, {}, {}, {})}),
      true);
  EXPECT_EQ(source->PendingFrames(), 4u);
  PlayUntil(0);  // the frame put in front releases the touch
  EXPECT_EQ(events, (std::vector<std::string>{"ended"}));
  PlayUntil(0.1f);
  EXPECT_TRUE(source->touchDown());
  EXPECT_EQ(source->touchDeltaPosition(), engine::Vector2(0.1f, 0));
  PlayUntil(0.1f);  // the second due frame comes one frame late
  EXPECT_EQ(events, (std::vector<std::string>{"ended", "began", "ended"}));
  PlayUntil(0.2f);
  EXPECT_EQ(source->PendingFrames(), 1u);
  PlayUntil(0.5f);
  EXPECT_EQ(source->PendingFrames(), 0u);
  EXPECT_TRUE(source->touchDown());
}

// One recording spans the level; the diver that replaces a dead one at 8 s
// must play only what lies ahead, not the first diver's touches again. Before
// the level plays (the first diver waits on its board) nothing is skipped.
TEST_F(ReplayInputsTest, ACharacterWakingMidLevelPlaysOnlyTheFramesAhead) {
  RecordObject* level = MakeRecord({Frame(1, true, {}, {}, {}, {}), Frame(2, false, {}, {}, {}, {}),
                                    Frame(9, true, {}, {}, {}, {}), Frame(10, false, {}, {}, {}, {})});
  data.levelDuration->value(8);
  SetGameState(data, GameState::Menu);
  ReplayInputs* waiting = MakeSource(level);
  EXPECT_EQ(waiting->PendingFrames(), 5u) << "waiting for the level: the play time restarts";
  waiting->GetGameObject().SetActive(false);

  SetGameState(data, GameState::Playing);
  ReplayInputs* respawned = MakeSource(level);
  EXPECT_EQ(respawned->PendingFrames(), 3u) << "the front release and the frames at 9 and 10 s";
  events.clear();
  PlayUntil(8);
  PlayUntil(8);
  EXPECT_TRUE(events.empty()) << "no stale press or release";
  PlayUntil(9);
  PlayUntil(10);
  EXPECT_EQ(events, (std::vector<std::string>{"began", "ended"}));
}

// The first level is started twice (at matchmaking and when the opponent
// arrives): the recording's times start again from 0 at the second start. A
// press made before it and held across must not be released by the next
// frame just because its time (0.3 s) is already behind the first start's
// play time.
TEST_F(ReplayInputsTest, FramesAfterARestartOfTheTimesWaitForTheNextLevelStart) {
  SetGameState(data, GameState::Menu);
  ReplayInputs* source = MakeSource(MakeRecord(
      {Frame(0, true, {}, {}, {}, {}), Frame(1.2f, false, {}, {}, {}, {}), Frame(1.25f, true, {}, {}, {}, {}),
       Frame(0.3f, false, {}, {}, {}, {}), Frame(2, true, {}, {}, {}, {})}));
  PlayUntil(0);
  EXPECT_TRUE(events.empty()) << "recorded frames wait for the level to start, even at time 0";
  const auto start = [this] {
    SetGameState(data, GameState::Playing);
    data.levelDuration->value(0);
    data.onLevelStart->Dispatch();
  };
  start();
  PlayUntil(1.3f);
  PlayUntil(1.3f);
  PlayUntil(1.3f);
  PlayUntil(1.5f);
  EXPECT_EQ(events, (std::vector<std::string>{"began", "ended", "began"}));
  EXPECT_TRUE(source->touchDown()) << "held until the level is started again";
  start();
  PlayUntil(0.1f);
  EXPECT_TRUE(source->touchDown());
  PlayUntil(0.3f);
  EXPECT_FALSE(source->touchDown());
  PlayUntil(2);
  EXPECT_EQ(events, (std::vector<std::string>{"began", "ended", "began", "ended", "began"}));
}

TEST_F(ReplayInputsTest, WithoutASequenceTheTouchStaysAsItWas) {
  ReplayInputs* none = MakeSource(nullptr, true);
  PlayUntil(1);
  EXPECT_TRUE(none->touchDown());

  GameObject* character = GameObject::Create("Random");
  character->SetActive(false);
  auto* random = character->AddComponent<ReplayInputs>();
  random->pickRandomRecord = true;
  random->recordObject = MakeRecord({Frame(0, true, {}, {}, {}, {})});
  character->SetActive(true);
  PlayUntil(1);
  EXPECT_FALSE(random->touchDown());
  EXPECT_EQ(random->PendingFrames(), 0u);
}

TEST_F(ReplayInputsTest, SyncTransformPutsTheRecordedPoseBackOnTheSelectedAxes) {
  ReplayInputs* source = MakeSource(MakeRecord({Frame(1, false, {}, {5, 6, 7}, engine::Quaternion::identity, {})}));
  source->syncRelative = false;
  source->syncAxis = {true, false, true};
  data.levelDuration->value(1);
  source->SyncTransform();
  EXPECT_EQ(source->GetTransform().Position(), engine::Vector3(5, 0, 7));
}

TEST_F(ReplayInputsTest, GroupTitleUsesTheInvariantPattern) {
  EXPECT_EQ(Frame(1.257f, false, {}, {}, {}, {}).groupTitle(), "1.26");
  EXPECT_EQ(Frame(2, false, {}, {}, {}, {}).groupTitle(), "2");
  EXPECT_EQ(Frame(0.5f, false, {}, {}, {}, {}).groupTitle(), ".5");
}

}  // namespace
}  // namespace vesk::testing
