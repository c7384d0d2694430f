/*
 * Drives a diver's aim phase frame by frame and checks the progress, target and phase that its
 * controller ends up with. A press stops the swinging pointer and starts the marker running, and
 * the release stores the target and moves the controller on to its next phase. The same ability is
 * fed by player touches written into the shared game data or by an opponent that presses when
 * progress reaches its targets. Further cases cover turning a world point into those targets, the
 * inverted ease curve, and the pivot that tilts the diver. Each test sets the game state it needs,
 * builds one diver, then steps frames before reading results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "CharactersFixture.h"
#include "characters/AimAbility.h"
#include "characters/BotAimAbility.h"
#include "characters/BotController.h"
#include "characters/BotInputs.h"
#include "characters/BotWaitAbility.h"
#include "characters/PivotAbility.h"
#include "characters/PlayerController.h"
#include "characters/PlayerInputs.h"
#include "engine/tween/EngineTweens.h"
#include "game/PointOfInterest.h"

namespace vesk::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr double kFrame = 1.0 / 60.0;

// A diver at the origin with an AimAbility in phase Aim: the pointer under
// the diver (its first child the visible part), the marker under the pointer.
class AimTest : public CharactersFixture {
 protected:
  AimTest() : data(MakeGameData()) {}

  // The controller and input types are chosen separately, so a bot controller can be paired with
  // touch input to keep the bot from pressing by itself.
  template <class Controller, class Source>
  AimAbility* MakeDiver(std::vector<GameplayState> phases, bool player) {
    GameObject* diver = GameObject::Create("Diver");
    // The diver stays inactive until its phases, curves and transforms are all filled in, so that
    // no ability begins with half of them missing.
    diver->SetActive(false);
    diver->AddComponent<Source>();
    auto* controller = diver->AddComponent<Controller>();
    controller->gameplays = std::move(phases);
    controller->isPlayer = player;
    GameObject* pointer = GameObject::Create("Pointer");
    pointer->GetTransform().SetParent(&diver->GetTransform(), false);
    // Visible must be parented before the marker: the tests reach it as child 0 of the pointer,
    // the object that a release hides.
    GameObject* visible = GameObject::Create("Visible");
    visible->GetTransform().SetParent(&pointer->GetTransform(), false);
    GameObject* marker = GameObject::Create("Marker");
    marker->GetTransform().SetParent(&pointer->GetTransform(), false);
    auto* aim = diver->AddComponent<AimAbility>();
    aim->state = GameplayState::Aim;
    aim->ease = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Linear instead of the true inverse of the ease above, so the targets computed from a point
    // stay plain fractions of the swing and can be worked out by hand.
    aim->invertedEase = engine::AnimationCurve::Linear(0, 0, 1, 1);
    aim->horizontal = &pointer->GetTransform();
    aim->vertical = &marker->GetTransform();
    diver->SetActive(true);
    diverController = controller;
    return aim;
  }

  // The touch value alone changes nothing until the abilities run, so a frame is stepped with it.
  // A press followed by a release is therefore one frame apart.
  void Press(bool down) {
    data.touchDown->value(down);
    Step();
  }

  GameData& data;
  // Set by MakeDiver and null before it. Held as the base type so that tests read progress and
  // phase the same way for players and opponents.
  CharacterController* diverController = nullptr;
};

TEST_F(AimTest, PointerSwingsWithUnEasedProgressAndStaysOnTheBoard) {
  AimAbility* aim = MakeDiver<PlayerController, PlayerInputs>({GameplayState::Aim, GameplayState::Flipping}, true);
  Step();  // abilities start: the phase began before, so it runs now
  EXPECT_EQ(aim->horizontal->Parent(), nullptr);
  EXPECT_EQ(aim->horizontal->Position(), Vector3(0, 1, 0));
  // One swing lasts 60 / 45 s; halfway in time is 0.5 although the ease is not linear.
  Step(40, kFrame);
  EXPECT_NEAR(diverController->horizontalProgress, 0.5f, 0.02f);
  // This check tells time from ease: 100 of 80 frames per swing is 1.25 swings, so 0.75 on the way
  // back, while the eased value there would be about 0.84, well outside the tolerance.
  Step(60, kFrame);  // 100 frames: on the way back, a quarter past the far end
  EXPECT_NEAR(diverController->horizontalProgress, 0.75f, 0.02f);
  // The pointer has been detached from the diver, so moving the diver must leave it where the
  // phase put it.
  diverController->GetTransform().SetPosition({5, 0, 0});
  Step();
  EXPECT_EQ(aim->horizontal->Position(), Vector3(0, 1, 0));
}

// Level 1 starts twice; the second start must not shift the sweep to where
// the first swing had reached.
TEST_F(AimTest, ASecondPhaseStartSwingsOverTheSameSweep) {
  AimAbility* aim = MakeDiver<PlayerController, PlayerInputs>({GameplayState::Aim, GameplayState::Flipping}, true);
  Step();
  // Returns the lowest and highest bearing in degrees. The 170 frames used below exceed the 160 of
  // a full there-and-back trip, so both ends are reached wherever in the swing the sampling
  // begins.
  auto sweep = [&](int frames) {
    float low = 1e9f;
    float high = -1e9f;
    for (int i = 0; i < frames; ++i) {
      Step(1, kFrame);
      const Vector3 f = aim->horizontal->Forward();
      // The pointer faces -z (the diver stands with its back to the pool).
      const float bearing = std::atan2(-f.x, -f.z) * 57.29578f;
      low = std::min(low, bearing);
      high = std::max(high, bearing);
    }
    return std::pair(low, high);
  };
  const auto first = sweep(170);
  Step(40, kFrame);  // halfway through a swing
  // Starts the level again in the middle of a swing. If the start direction were taken from the
  // pointer's current rotation, both ends of the second sweep would shift.
  data.onLevelStart->Dispatch();
  const auto second = sweep(170);
  EXPECT_NEAR(second.first, first.first, 1.0f);
  EXPECT_NEAR(second.second, first.second, 1.0f);
  // The ability's angle is the full width between the two ends, not the reach to one side.
  EXPECT_NEAR(first.second - first.first, aim->angle, 1.0f);
}

TEST_F(AimTest, PressRunsTheMarkerAndReleaseStoresTheTarget) {
  AimAbility* aim = MakeDiver<PlayerController, PlayerInputs>({GameplayState::Aim, GameplayState::Flipping}, true);
  Step(10);
  Press(true);
  const float stopped = diverController->horizontalProgress;
  EXPECT_TRUE(aim->holding());
  EXPECT_TRUE(diverController->isAiming);
  // The marker's full run lasts 20 / 12 s.
  Step(50, kFrame);
  EXPECT_NEAR(diverController->verticalProgress, 0.5f, 0.02f);
  // Compared exactly: while the finger is held, the swing must stand still and only the marker may
  // advance. 50 frames are 0.83 s of its 1.67 s run, hence 0.5 above.
  EXPECT_EQ(diverController->horizontalProgress, stopped);

  // Read before the release, because Press steps another frame in which the marker can still move;
  // the tolerance of 0.5 leaves room for that.
  const Vector3 marker = aim->vertical->Position();
  Press(false);
  EXPECT_FALSE(diverController->isAiming);
  EXPECT_EQ(diverController->gameplayState, GameplayState::Flipping);
  EXPECT_NEAR((diverController->target - marker).magnitude(), 0.0f, 0.5f);
  EXPECT_FALSE(aim->horizontal->GetChild(0)->GetGameObject().ActiveSelf());
}

TEST_F(AimTest, FingerAlreadyDownWhenThePhaseStartsDoesNotAim) {
  AimAbility* aim = MakeDiver<PlayerController, PlayerInputs>(
      {GameplayState::Wait, GameplayState::Aim, GameplayState::Flipping}, true);
  // The press falls in Wait and is still down when Aim begins. Its release must not count as an
  // aim either, so the phase stays until a new press arrives.
  Press(true);  // down while the diver still waits
  diverController->Next();
  Step(5);
  Press(false);
  EXPECT_FALSE(aim->holding());
  EXPECT_EQ(diverController->gameplayState, GameplayState::Aim);
  Press(true);
  EXPECT_TRUE(aim->holding());
}

TEST_F(AimTest, QuickReleaseLandsNearThePointer) {
  AimAbility* aim = MakeDiver<PlayerController, PlayerInputs>({GameplayState::Aim, GameplayState::Flipping}, true);
  Step(10);
  Press(true);
  Press(false);
  // One frame of marker travel is all the hold allows, so the target must lie close to the
  // pointer's own position.
  EXPECT_LT((diverController->target - aim->horizontal->Position()).magnitude(), 0.5f);
}

TEST_F(AimTest, HandlersDoNothingWhileTheGameIsNotPlaying) {
  SetGameState(data, GameState::Menu);
  AimAbility* aim = MakeDiver<BotController, PlayerInputs>({GameplayState::Aim, GameplayState::Flipping}, false);
  Step(10);
  // Exactly 0, since outside play the swing must not advance at all, even though the diver is in
  // its Aim phase.
  EXPECT_EQ(diverController->horizontalProgress, 0.0f);
  Press(true);
  EXPECT_FALSE(aim->holding());
}

TEST_F(AimTest, DeathRemovesThePointer) {
  AimAbility* aim = MakeDiver<PlayerController, PlayerInputs>({GameplayState::Aim}, true);
  Step();
  // A handle can be asked whether its object still exists after destruction. The pointer is no
  // longer a child of the diver, so it would outlive it unless the ability removes it.
  const engine::Handle<engine::Transform> pointer = aim->horizontal;
  diverController->Death();
  Step();
  EXPECT_FALSE(pointer.Exists());
}

TEST_F(AimTest, OpponentPressesAndReleasesAtItsTargets) {
  MakeDiver<BotController, BotInputs>({GameplayState::Aim, GameplayState::Flipping}, false);
  diverController->horizontalTarget = 0.5f;
  diverController->verticalTarget = 0.25f;
  Step();
  int frame = 0;
  // Vertical progress above 0 marks the frame on which the opponent pressed. The cap of 200 frames
  // ends the loop if it never does, and the counter carries on into the next loop, which stops at
  // 400 in total.
  while (diverController->verticalProgress <= 0 && frame < 200) {
    Step();
    ++frame;
  }
  EXPECT_NEAR(diverController->horizontalProgress, 0.5f, 0.03f);
  while (diverController->gameplayState == GameplayState::Aim && frame < 400) {
    Step();
    ++frame;
  }
  EXPECT_EQ(diverController->gameplayState, GameplayState::Flipping);
  EXPECT_NEAR(diverController->verticalProgress, 0.25f, 0.03f);
  // Flipping: the opponent holds the touch.
  Step(3);
  EXPECT_TRUE(diverController->inputs->touchDown());
}

TEST_F(AimTest, OpponentWithAnUnreachableTargetNeverPresses) {
  AimAbility* aim = MakeDiver<BotController, BotInputs>({GameplayState::Aim, GameplayState::Flipping}, false);
  // Progress runs between 0 and 1, so a target of 2 is out of reach however long the pointer
  // swings.
  diverController->horizontalTarget = 2.0f;
  Step(200);
  EXPECT_FALSE(aim->holding());
}

TEST_F(AimTest, OpponentWithDefaultTargetsPressesAtOnce) {
  // Targets nobody has computed are -1, as the OnThePointer case shows, which is below any
  // progress, so the first comparison already succeeds.
  AimAbility* aim = MakeDiver<BotController, BotInputs>({GameplayState::Aim, GameplayState::Flipping}, false);
  Step(3);
  EXPECT_TRUE(aim->holding());
}

// A world point and the two targets expected from it. The name becomes part of the test's name, so
// it may hold only letters and digits.
struct ComputeCase {
  const char* name;
  Vector3 point;
  float horizontal;
  float vertical;
};

class AimCompute : public AimTest, public ::testing::WithParamInterface<ComputeCase> {};

TEST_P(AimCompute, TurnsAPointIntoProgressTargets) {
  const ComputeCase& c = GetParam();
  // In the menu the pointer does not swing and no touch is handled, so what Compute writes is what
  // the checks read.
  SetGameState(data, GameState::Menu);
  AimAbility* aim = MakeDiver<BotController, PlayerInputs>({GameplayState::Aim}, false);
  Step();
  // Every expected number is measured from this position. All the points share its height of 1, so
  // only x and z add to the distance.
  ASSERT_EQ(aim->horizontal->Position(), Vector3(0, 1, 0));
  aim->Compute(c.point);
  EXPECT_NEAR(diverController->horizontalTarget, c.horizontal, 1e-4);
  EXPECT_NEAR(diverController->verticalTarget, c.vertical, 1e-4);
}

// The offset (5, 0, 10) is 11.18 long, and a full marker run covers 20, giving about 0.559. The
// offset (10, 0, 5) has the same length.
const float kSlant = std::sqrt(125.0f) / 20.0f;

// Horizontal targets map -30 degrees to 0, straight ahead to 0.5 and 30 degrees to 1. LeftQuarter
// has -2.5 / 5 = -0.5, so -30 degrees and 0. WideSwapsTheRatio would have 10 / 5 = 2, which has no
// arcsine, so 5 / 10 is used. OnThePointer divides 0 by 0, and both targets keep their initial -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, AimCompute,
    ::testing::Values(ComputeCase{"StraightAhead", {0, 1, 10}, 0.5f, 0.5f},
                      // asin(5 / 10) = 30 degrees: the end of the swing.
                      ComputeCase{"ThirtyDegreesRight", {5, 1, 10}, 1.0f, kSlant},
                      ComputeCase{"LeftQuarter", {-2.5f, 1, 5}, 0.0f, std::sqrt(31.25f) / 20.0f},
                      // |d.x| > |d.z|: the swapped ratio.
                      ComputeCase{"WideSwapsTheRatio", {10, 1, 5}, 1.0f, kSlant},
                      // No number either way: unchanged.
                      ComputeCase{"OnThePointer", {0, 1, 0}, -1.0f, -1.0f}),
    [](const ::testing::TestParamInfo<ComputeCase>& param) { return param.param.name; });

TEST_F(AimTest, BotAimTargetsTheOnlyPointOfInterestAndMovesOn) {
  SetGameState(data, GameState::Menu);
  // The same point as the StraightAhead case, so both targets must come out as 0.5; being the sole
  // candidate, it leaves nothing to chance.
  GameObject::Create("Goal")->AddComponent<PointOfInterest>()->GetTransform().SetPosition({0, 1, 10});
  MakeDiver<BotController, PlayerInputs>({GameplayState::BotAim, GameplayState::Aim}, false);
  diverController->GetGameObject().AddComponent<BotAimAbility>()->state = GameplayState::BotAim;
  Step();
  EXPECT_EQ(diverController->gameplayState, GameplayState::Aim);
  EXPECT_NEAR(diverController->horizontalTarget, 0.5f, 1e-4);  // no platform: no scatter
  EXPECT_NEAR(diverController->verticalTarget, 0.5f, 1e-4);
}

TEST_F(AimTest, OpponentWaitsForThePlayersRespawnOnce) {
  SetGameState(data, GameState::Menu);
  MakeDiver<BotController, PlayerInputs>({GameplayState::Wait, GameplayState::BotAim, GameplayState::Aim}, false);
  diverController->GetGameObject().AddComponent<BotWaitAbility>()->state = GameplayState::Wait;
  diverController->GetGameObject().AddComponent<BotAimAbility>()->state = GameplayState::BotAim;
  Step(3);
  EXPECT_EQ(diverController->gameplayState, GameplayState::Wait);
  // No frame is stepped after the dispatch: the event itself takes the diver out of Wait, and
  // BotAim finishes inside the same call, although this test places no point of interest.
  data.onPlayerRespawn->Dispatch();
  EXPECT_EQ(diverController->gameplayState, GameplayState::Aim);  // BotAim moved on at once
  data.onPlayerRespawn->Dispatch();
  // Index 2 is Aim, the last phase in the list. A waiting ability still listening after its phase
  // would have pushed the index further.
  EXPECT_EQ(diverController->index, 2);
}

TEST_F(AimTest, ReleaseWithoutAVisiblePartStillEndsTheAim) {
  AimAbility* aim = MakeDiver<PlayerController, PlayerInputs>({GameplayState::Aim, GameplayState::Flipping}, true);
  // With the visible part destroyed and the marker detached, the pointer has no child 0 to hide,
  // and the release must still reach the next phase.
  engine::Object::DestroyImmediate(&aim->horizontal->GetChild(0)->GetGameObject());
  aim->vertical->SetParent(nullptr, true);
  ASSERT_EQ(aim->horizontal->ChildCount(), 0u);
  Step(5);
  Press(true);
  Press(false);
  EXPECT_EQ(diverController->gameplayState, GameplayState::Flipping);
}

// The eased curve is flat at both ends, so its exact inverse is infinitely steep there; an
// infinite tangent would spoil evaluation. The round trip shows the inversion: at 0.3 the ease
// gives 0.216, and the inverse must lead back to 0.3. A curve without keys gives one without keys.
TEST_F(AimTest, InvertedEaseInvertsTheCurveWithFiniteTangents) {
  for (const engine::AnimationCurve& ease :
       {engine::AnimationCurve::Linear(0, 0, 1, 1), engine::AnimationCurve::EaseInOut(0, 0, 1, 1)}) {
    const engine::AnimationCurve inverted = AimAbility::BuildInvertedEase(ease);
    ASSERT_GT(inverted.length(), 90);
    for (const engine::Keyframe& key : inverted.keys()) {
      EXPECT_TRUE(std::isfinite(key.inTangent) && std::isfinite(key.outTangent)) << key.time;
    }
    for (float t : {0.1f, 0.3f, 0.5f, 0.8f}) EXPECT_NEAR(inverted.Evaluate(ease.Evaluate(t)), t, 0.02f);
  }
  EXPECT_EQ(AimAbility::BuildInvertedEase(engine::AnimationCurve()).length(), 0);
}

TEST_F(AimTest, CopiesOfADiverCarryBothCurves) {
  AimAbility* original = MakeDiver<BotController, PlayerInputs>({GameplayState::Wait}, false);
  // MakeDiver fills only the curves themselves, so the key list is set here too, before the
  // inverse is rebuilt. The copy is then compared with the original at several times, since
  // matching end points would prove little.
  original->easeKeys = CurveKey::FromCurve(engine::AnimationCurve::EaseInOut(0, 0, 1, 1));
  original->ComputeInvertedEase();
  GameObject* copy = GameObject::Instantiate(original->GetGameObject());
  const AimAbility* aim = copy->GetComponent<AimAbility>();
  for (float t : {0.2f, 0.5f, 0.9f}) {
    EXPECT_FLOAT_EQ(aim->ease.Evaluate(t), original->ease.Evaluate(t));
    EXPECT_FLOAT_EQ(aim->invertedEase.Evaluate(t), original->invertedEase.Evaluate(t));
  }
}

TEST_F(AimTest, PivotTiltsWithTheMarkerAndLeavesWithTheDiver) {
  MakeDiver<PlayerController, PlayerInputs>({GameplayState::Aim}, true);
  diverController->GetTransform().SetPosition({3, 2, 1});
  diverController->GetGameObject().AddComponent<PivotAbility>();
  Step();
  auto* pivotAbility = diverController->GetComponent<PivotAbility>();
  // Taken while the ability exists, because the ability goes away with the diver. The pivot is the
  // diver's parent, so destroying the diver does not take it along by itself.
  const engine::Handle<GameObject> pivot = pivotAbility->pivot();
  ASSERT_TRUE(pivot.Exists());
  EXPECT_EQ(pivot->GetTransform().Position(), Vector3(3, 1, 1));
  EXPECT_EQ(pivot->GetScene(), diverController->GetGameObject().GetScene());
  EXPECT_EQ(diverController->GetTransform().Parent(), &pivot->GetTransform());

  // Written by hand, with no touch held. A full marker run tilts the pivot 60 degrees about x, and
  // the diver turns with it as its child.
  diverController->verticalProgress = 1;
  Step();
  EXPECT_NEAR(pivot->GetTransform().EulerAngles().x, 60.0f, 1e-3);
  engine::Object::Destroy(&diverController->GetGameObject());
  Step();
  EXPECT_FALSE(pivot.Exists());
}

}  // namespace
}  // namespace vesk::testing
