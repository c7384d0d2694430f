// The animator-state behaviours that vary clips and cycle offsets.

#include <gtest/gtest.h>

#include <deque>
#include <vector>
#include <memory>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorClipInfo.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/services/Random.h"
#include "engine/services/Services.h"
#include "game/RandomClipBehavior.h"
#include "game/RandomOffsetBehavior.h"
#include "tests/game/endings/EndingsFixture.h"

namespace vesk::testing {
namespace {

// Counts integer draws and answers them from `indices` (then 0); float draws
// return `value`.
class CountingRandom : public engine::Random {
 public:
  using Random::Random;
  std::deque<std::int32_t> indices;
  int draws = 0;
  float value = 0.25f;
  // The bounds are ignored, so a scripted index reaches the caller exactly as queued, even if it
  // lies outside the asked range. Once the queue is empty each draw answers 0, which lets a test
  // script only the draws that matter.
  std::int32_t Range(std::int32_t, std::int32_t) override {
    ++draws;
    if (indices.empty()) return 0;
    const std::int32_t next = indices.front();
    indices.pop_front();
    return next;
  }
  float Range(float, float) override { return value; }
};

class RandomClips : public EndingsFixture {
 protected:
  RandomClips() {
    auto counting = std::make_unique<CountingRandom>(1);
    // The raw pointer is taken before the move, because the services own the generator afterwards.
    // The tests go on scripting it through this borrowed pointer while the engine lives.
    random = counting.get();
    engine::Services::Current().SetGenerator(std::move(counting));
    controller = engine::Object::Create<engine::AnimatorController>();
    // The parameter is added before SetController so the animator has it from the start.
    controller->parameters.push_back({RandomClipBehavior::kClipSpeedParameter});
    animator = engine::GameObject::Create("Diver")->AddComponent<engine::Animator>();
    animator->SetController(controller);
    idle = engine::Object::Create<engine::AnimationClip>("Idle");
  }
  engine::AnimationClip* Clip(const char* name) { return engine::Object::Create<engine::AnimationClip>(name); }
  // Gives the clip that now stands in for "Idle", or null while the animator still runs a
  // controller that is not an override controller.
  engine::AnimationClip* Playing() const {
    auto* overrides = dynamic_cast<engine::AnimatorOverrideController*>(animator->Controller());
    return overrides != nullptr ? overrides->GetOverride("Idle") : nullptr;
  }

  CountingRandom* random = nullptr;
  engine::AnimatorController* controller = nullptr;
  engine::Animator* animator = nullptr;
  engine::AnimationClip* idle = nullptr;
  engine::AnimatorStateInfo info;
};

// The only candidate is also the clip in use, so each draw of index 0 is refused until kMaxDraws
// stops the search and the clip stays. The second entry shows that the limit holds per entry.
TEST_F(RandomClips, OnlyTheReplacedClipKeepsItAfterEveryDraw) {
  RandomClipBehavior behavior;
  behavior.clipToReplace = idle;
  behavior.clips = {{idle, 1.0f, false}};
  for (int entry = 0; entry < 2; ++entry) {
    random->draws = 0;
    behavior.OnStateEnter(*animator, info, 0);
    EXPECT_EQ(random->draws, RandomClipBehavior::kMaxDraws);
    EXPECT_EQ(behavior.currentClip.Get(), idle);
    EXPECT_EQ(Playing(), idle);
  }
  // The replaced clip was already listed, so it must not be added a second time.
  EXPECT_EQ(behavior.clips.size(), 1u);
}

TEST_F(RandomClips, EachEntryAvoidsTheClipInUse) {
  engine::AnimationClip* wave = Clip("Wave");
  RandomClipBehavior behavior;
  behavior.clipToReplace = idle;
  behavior.clips = {{wave, 2.0f, false}};
  // First entry: the replaced clip joins the candidates and is in use, so
  // the draw of index 1 (itself) is refused.
  random->indices = {1, 0};
  info.speed = 1.5f;
  behavior.OnStateEnter(*animator, info, 0);
  ASSERT_EQ(behavior.clips.size(), 2u);
  EXPECT_EQ(Playing(), wave);
  // One refused draw and one accepted draw.
  EXPECT_EQ(random->draws, 2);
  // Zeroing the parameter first proves that OnStateUpdate writes it. The expected 2.0 is the
  // number in wave's entry, not the state speed of 1.5.
  animator->SetFloat(RandomClipBehavior::kClipSpeedParameter, 0.0f);
  behavior.OnStateUpdate(*animator, info, 0);
  EXPECT_FLOAT_EQ(animator->GetFloat(RandomClipBehavior::kClipSpeedParameter), 2.0f);

  // Wave, at index 0, is now in use, so both zeros are refused and the 1 picks idle.
  random->indices = {0, 0, 1};
  behavior.OnStateEnter(*animator, info, 0);
  EXPECT_EQ(behavior.currentClip.Get(), idle);

  // With Once the pick stays.
  behavior.randomType = RandomClipBehavior::RandomType::Once;
  // Index 0 would be accepted as wave if a draw decided this entry, so idle staying shows that
  // Once keeps the earlier pick.
  random->indices = {0};
  behavior.OnStateEnter(*animator, info, 0);
  EXPECT_EQ(behavior.currentClip.Get(), idle);
}

TEST_F(RandomClips, ForcedCandidateAlwaysPlays) {
  engine::AnimationClip* wave = Clip("Wave");
  engine::AnimationClip* bow = Clip("Bow");
  RandomClipBehavior behavior;
  behavior.clipToReplace = idle;
  behavior.clips = {{wave, 1.0f, false}, {bow, 1.0f, true}};
  for (int entry = 0; entry < 3; ++entry) {
    // The scripted draw names wave on each entry, yet the forced bow wins. From the second entry
    // on bow is already in use, so the rule against repeating a clip must not stop a forced one.
    random->indices = {0};
    behavior.OnStateEnter(*animator, info, 0);
    EXPECT_EQ(Playing(), bow);
  }
}

// Clip changes must go through one override controller that is used again. Making a new one per
// entry, or starting the animator over, would lose the behaviour instance and the parameter values
// checked below.
TEST_F(RandomClips, ManyEntriesKeepTheMachineAndOneOverrideController) {
  engine::AnimatorControllerLayer layer;
  layer.name = "Base";
  layer.states.push_back({"Idle", idle});
  controller->layers.push_back(layer);
  engine::Animator* dancer = animator;
  auto* prototype = controller->AddBehaviour<RandomClipBehavior>(0, "Idle");
  ASSERT_NE(prototype, nullptr);
  engine::AnimationClip* wave = Clip("Wave");
  engine::AnimationClip* bow = Clip("Bow");
  prototype->clipToReplace = idle;
  prototype->clips = {{wave, 1.0f, false}, {bow, 1.0f, false}};
  // The prototype is filled in before Rebind, and the behaviour is then fetched from the animator
  // instead of using the prototype pointer.
  dancer->Rebind();
  auto* behavior = dancer->GetBehaviour<RandomClipBehavior>();
  ASSERT_NE(behavior, nullptr);
  // A marker value: nothing in the loop calls OnStateUpdate, so a 3.0 that survives shows that the
  // parameters were not reset.
  dancer->SetFloat(RandomClipBehavior::kClipSpeedParameter, 3.0f);

  for (int entry = 0; entry < 100; ++entry) {
    // The candidates are wave 0, bow 1 and idle 2, the last added on the first entry. Neighbouring
    // entries differ in k % 3, so no draw hits the clip in use, and the last entry, 99 % 3 = 0,
    // ends on wave.
    random->indices = {entry % 3};
    behavior->OnStateEnter(*dancer, info, 0);
  }
  ASSERT_EQ(dancer->GetBehaviour<RandomClipBehavior>(), behavior) << "the animator never started over";
  EXPECT_TRUE(dancer->HasState(0, "Idle"));
  EXPECT_FLOAT_EQ(dancer->GetFloat(RandomClipBehavior::kClipSpeedParameter), 3.0f);
  const std::vector<engine::AnimatorClipInfo> playing = dancer->GetCurrentAnimatorClipInfo(0);
  ASSERT_EQ(playing.size(), 1u);
  EXPECT_EQ(playing[0].clip, behavior->currentClip.Get());
  EXPECT_EQ(behavior->currentClip.Get(), wave) << "entry k plays candidate k % 3";
  // A whole frame runs before the count, so wrappers whose destruction waits for the frame's end
  // are not counted.
  engine->StepFrame(0.02);
  EXPECT_EQ(engine::Object::FindAllObjectsOfType<engine::AnimatorOverrideController>().size(), 1u);

  // Moved to a controller without the wrapper, the next entry wraps that one
  // and the stale wrapper goes.
  dancer->SetController(controller);
  // The behaviour is fetched again because the controller was changed. The first entry has to wrap
  // the plain controller and the second has to use that wrapper again, so one remains.
  behavior = dancer->GetBehaviour<RandomClipBehavior>();
  behavior->OnStateEnter(*dancer, info, 0);
  behavior->OnStateEnter(*dancer, info, 0);
  engine->StepFrame(0.02);
  EXPECT_EQ(engine::Object::FindAllObjectsOfType<engine::AnimatorOverrideController>().size(), 1u);
}

// With an empty list the replaced clip is not played through a wrapper either: the controller
// stays the plain one, and the update leaves the speed parameter at 7.
TEST_F(RandomClips, NoCandidatesLeaveTheStateAlone) {
  RandomClipBehavior behavior;
  behavior.clipToReplace = idle;
  behavior.OnStateEnter(*animator, info, 0);
  animator->SetFloat(RandomClipBehavior::kClipSpeedParameter, 7.0f);
  behavior.OnStateUpdate(*animator, info, 0);
  EXPECT_EQ(animator->Controller(), controller);
  EXPECT_FLOAT_EQ(animator->GetFloat(RandomClipBehavior::kClipSpeedParameter), 7.0f);
}

TEST_F(RandomClips, CycleOffsetIsDrawnOnlyWhenTheParameterExists) {
  RandomOffsetBehavior behavior;
  behavior.OnStateEnter(*animator, info, 0);
  EXPECT_FALSE(animator->HasParameter(RandomOffsetBehavior::kCycleOffsetParameter));

  controller->parameters.push_back({RandomOffsetBehavior::kCycleOffsetParameter});
  // The parameter was added after the controller was assigned, so the controller is taken off and
  // put back to make the animator pick it up.
  animator->SetController(nullptr);
  animator->SetController(controller);
  behavior.OnStateEnter(*animator, info, 0);
  // The generator's float draw of 0.25 arrives in the parameter unchanged.
  EXPECT_FLOAT_EQ(animator->GetFloat(RandomOffsetBehavior::kCycleOffsetParameter), 0.25f);
}

}  // namespace
}  // namespace vesk::testing
