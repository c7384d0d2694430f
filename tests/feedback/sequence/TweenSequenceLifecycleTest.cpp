// The build, the play controls, the lifecycle flags, the game-state binding,
// the sequence's timing and loops, its callbacks and its designer data.

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/services/FieldJson.h"
#include "engine/ui/CanvasGroup.h"
#include "SequenceFixture.h"

namespace vesk::testing {
namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::Vector3;

// The tests here build a component on a fresh object, let time pass with Advance or Frames, and
// then read either the object's transform or the component's `tween` handle. Elapsed time adds up
// within a test, so an added or changed Advance moves the later checkpoints too. The checks also
// lean on the component's default flags: a test sets those it wants different and leaves the rest
// as ANewComponentHasOneDefaultStep expects them.
class TweenSequenceLifecycleTest : public SequenceFixture {
 protected:
  // A sequence that moves its own object to x = 1 in one second.
  TweenSequence& MakeMover(GameObject& object, const std::function<void(TweenSequence&)>& configure = {}) {
    // `configure` runs after the step has been added, so a test can change the step through
    // `s.tweens[0]` as well as the sequence's own flags. The default argument is an empty
    // std::function, which would throw if it were called, hence the check.
    return MakeSequence(object, [&](TweenSequence& s) {
      // A LocalMove step needs no component: with null it moves the transform of the object the
      // sequence targets. The step must come out linear, because tests expect x near 0.5 at half
      // time, where OutQuad would give 0.75.
      TweenSequenceData step = Step(AnimationType::LocalMove, TargetType::Transform, nullptr);
      step.endValueV3 = {1, 0, 0};
      s.tweens.push_back(step);
      if (configure) configure(s);
    });
  }
  static float X(GameObject& object) { return object.GetTransform().LocalPosition().x; }
};

// The build is finished when MakeMover returns, so the tween plays before any time has passed. The
// two advances add up to 1.2 s, which is past the end of the one-second step.
TEST_F(TweenSequenceLifecycleTest, WithAutoPlayItBuildsAndPlaysWhenItWakes) {
  GameObject* object = GameObject::Create("mover");
  TweenSequence& sequence = MakeMover(*object);
  EXPECT_TRUE(sequence.tween.IsPlaying());
  Advance(0.5);
  // The tolerance of 0.06 stands for 0.06 s of this linear one-second move, so the check does not
  // depend on the exact frame that was reached.
  EXPECT_NEAR(X(*object), 0.5f, 0.06f);
  Advance(0.7);
  EXPECT_FLOAT_EQ(X(*object), 1.0f);
  EXPECT_TRUE(sequence.tween.IsActive()) << "without autoKill the sequence stays alive";
}

// Both flags have to be off, because either one alone is enough to build a sequence without a call
// to Play.
TEST_F(TweenSequenceLifecycleTest, WithoutAutoPlayOrRestartOnEnableOnlyPlayBuilds) {
  GameObject* object = GameObject::Create("mover");
  TweenSequence& sequence = MakeMover(*object, [](TweenSequence& s) {
    s.autoPlay = false;
    s.restartOnEnable = false;
  });
  Advance(0.5);
  EXPECT_FALSE(sequence.tween.IsActive());
  EXPECT_FLOAT_EQ(X(*object), 0.0f);

  sequence.Play();
  // The handle is copied before the pause so that it can be compared afterwards. A rebuild in the
  // second Play would put a different sequence into `tween` and start the move again from 0.
  const engine::Sequence built = sequence.tween;
  EXPECT_TRUE(built.IsPlaying());
  Advance(0.5);
  sequence.Pause();
  sequence.Play();
  EXPECT_EQ(sequence.tween, built) << "a second Play plays the existing sequence";
  Advance(0.7);
  EXPECT_FLOAT_EQ(X(*object), 1.0f);
}

// restartOnEnable keeps its default of true here, so the enable that comes with creation builds
// the sequence although autoPlay is off.
TEST_F(TweenSequenceLifecycleTest, WithoutAutoPlayTheFirstEnableBuildsAndPlays) {
  GameObject* object = GameObject::Create("mover");
  TweenSequence& sequence = MakeMover(*object, [](TweenSequence& s) { s.autoPlay = false; });
  EXPECT_TRUE(sequence.tween.IsPlaying());
}

// A step that ends at another object reads that object's position when the tween is built.
// Building at the start, not at the wake, gives the scene time to place the end object first.
TEST_F(TweenSequenceLifecycleTest, AMoveToAnEndObjectWaitsForTheStart) {
  GameObject* end = GameObject::Create("end");
  GameObject* object = GameObject::Create("mover");
  TweenSequence& sequence = MakeSequence(*object, [&](TweenSequence& s) {
    TweenSequenceData step = Step(AnimationType::Move, TargetType::Transform, &object->GetTransform());
    step.useTargetAsV3 = true;
    step.endValueTransform = &end->GetTransform();
    s.tweens.push_back(step);
  });
  EXPECT_FALSE(sequence.tween.IsActive()) << "the wake does not build";
  // Had the wake already built the tween, its end value would be the origin, where the mover
  // stands too, and the mover would go nowhere.
  end->GetTransform().SetPosition({2, 0, 0});  // placed after the wake
  // The extra 0.3 s covers the frame in which the start builds the sequence, on top of the
  // one-second move.
  Advance(1.3);
  EXPECT_TRUE(Near(object->GetTransform().Position(), {2, 0, 0}));
}

// A linked step starts together with the step before it. The move therefore runs from 0 to 1 s,
// the scale from 0 to 2 s and the way back from 2 to 3 s. The checks fall at 0.5, 1.5 and 3.1 s.
TEST_F(TweenSequenceLifecycleTest, LinkedStepsStartTogetherAndTheNextWaitsForTheLonger) {
  GameObject* object = GameObject::Create("mover");
  MakeSequence(*object, [&](TweenSequence& s) {
    TweenSequenceData move = Step(AnimationType::LocalMove, TargetType::Transform, nullptr, 1.0f);
    move.endValueV3 = {1, 0, 0};
    TweenSequenceData scale = Step(AnimationType::Scale, TargetType::Transform, nullptr, 2.0f);
    scale.endValueV3 = {3, 3, 3};
    scale.isLinked = true;
    TweenSequenceData back = Step(AnimationType::LocalMove, TargetType::Transform, nullptr, 1.0f);
    back.endValueV3 = {0, 5, 0};
    s.tweens = {move, scale, back};
  });
  Advance(0.5);
  // The scale goes from 1 to 3 in two seconds, so it stands near 1.5 after half a second.
  EXPECT_GT(object->GetTransform().LocalScale().x, 1.4f) << "the linked step runs with the first";
  Advance(1.0);
  EXPECT_FLOAT_EQ(X(*object), 1.0f);
  // At 1.5 s the first move is over but the scale is not. Had the third step followed the first
  // move directly, y would be about 2.5 by now.
  EXPECT_FLOAT_EQ(object->GetTransform().LocalPosition().y, 0.0f) << "the third waits for the longer step";
  Advance(1.6);
  EXPECT_TRUE(Near(object->GetTransform().LocalPosition(), {0, 5, 0}));
}

TEST_F(TweenSequenceLifecycleTest, StepDelaysAndTheSequenceDelay) {
  GameObject* object = GameObject::Create("mover");
  TweenSequence& sequence = MakeMover(*object, [](TweenSequence& s) {
    s.autoPlay = false;
    s.restartOnEnable = false;
    s.tweens[0].delay = 0.5f;
  });
  sequence.delay = 1.0f;  // set before the first build, as the progress row does
  sequence.Play();
  sequence.delay = 10.0f;  // after the build: nothing changes until the next build
  Advance(1.45);
  EXPECT_FLOAT_EQ(X(*object), 0.0f);
  Advance(1.2);
  EXPECT_FLOAT_EQ(X(*object), 1.0f);
}

// The first call finds no sequence and builds one, which needs 0.5 s of delay and 1 s of movement,
// so 1.7 s finishes it. The second call must reuse that same sequence.
TEST_F(TweenSequenceLifecycleTest, RestartReplaysIncludingTheDelayOrBuilds) {
  GameObject* object = GameObject::Create("mover");
  TweenSequence& sequence = MakeMover(*object, [](TweenSequence& s) {
    s.autoPlay = false;
    s.restartOnEnable = false;
    s.delay = 0.5f;
  });
  sequence.Restart();
  EXPECT_TRUE(sequence.tween.IsPlaying()) << "Restart without a sequence builds and starts it";
  Advance(1.7);
  EXPECT_FLOAT_EQ(X(*object), 1.0f);
  const engine::Sequence first = sequence.tween;
  sequence.Restart();
  EXPECT_EQ(sequence.tween, first);
  // No time has passed since the call, so Restart itself has to put the object back. Resetting the
  // sequence's clock alone would leave x at 1 until the next frame.
  EXPECT_FLOAT_EQ(X(*object), 0.0f);
  Advance(0.4);
  EXPECT_FLOAT_EQ(X(*object), 0.0f) << "the delay plays again";
  Advance(1.3);
  EXPECT_FLOAT_EQ(X(*object), 1.0f);
}

// With autoKill the handle goes inactive on completion, so Play has nothing left to resume and has
// to build again.
TEST_F(TweenSequenceLifecycleTest, WithAutoKillACompletedSequenceIsGoneAndPlayRebuildsFromTheStart) {
  GameObject* object = GameObject::Create("mover");
  TweenSequence& sequence = MakeMover(*object, [](TweenSequence& s) { s.autoKill = true; });
  Advance(1.2);
  EXPECT_FALSE(sequence.tween.IsActive());
  EXPECT_FLOAT_EQ(X(*object), 1.0f);
  sequence.Play();
  // The end value is an absolute 1. Without the restore the new tween would start at 1 as well and
  // show no movement.
  EXPECT_FLOAT_EQ(X(*object), 0.0f) << "the rebuild restores the initial values";
  Advance(0.5);
  EXPECT_NEAR(X(*object), 0.5f, 0.06f);
}

// This relies on the defaults killOnDisable and restartOnEnable, and switches the whole object
// off, not just the component.
TEST_F(TweenSequenceLifecycleTest, DisablingKillsWithCompletionAndRestoresEnablingRebuilds) {
  GameObject* object = GameObject::Create("mover");
  TweenSequence& sequence = MakeMover(*object);
  Advance(0.5);
  object->SetActive(false);
  EXPECT_FALSE(sequence.tween.IsActive());
  // A plain Kill leaves the mover at x = 1, as ControlsOnTheSequence shows. Reading 0 here means
  // the initial values are written back after the kill, and the reverse order would leave 1.
  EXPECT_FLOAT_EQ(X(*object), 0.0f);
  object->SetActive(true);
  EXPECT_TRUE(sequence.tween.IsPlaying());
  Advance(1.2);
  EXPECT_FLOAT_EQ(X(*object), 1.0f);
}

// killOnDisable and restartOnEnable are on by default and must be cleared: a killed sequence could
// not be resumed, and a restart would throw away the half that has been played.
TEST_F(TweenSequenceLifecycleTest, PauseOnDisableAndResumeOnEnable) {
  GameObject* object = GameObject::Create("mover");
  TweenSequence& sequence = MakeMover(*object, [](TweenSequence& s) {
    s.pauseOnDisable = true;
    s.killOnDisable = false;
    s.restartOnEnable = false;
    s.resumeOnEnable = true;
  });
  Advance(0.5);
  const float paused = X(*object);
  sequence.SetEnabled(false);
  Advance(0.5);
  EXPECT_FLOAT_EQ(X(*object), paused);
  sequence.SetEnabled(true);
  // The time spent disabled does not count, so about 0.5 s of the move is left, and 0.7 s is
  // enough to finish it.
  Advance(0.7);
  EXPECT_FLOAT_EQ(X(*object), 1.0f);
}

// Unlike Play and Restart, these five controls must not build a sequence on demand. They also have
// to accept a `tween` that was never set.
TEST_F(TweenSequenceLifecycleTest, ControlsWithoutASequenceDoNothing) {
  GameObject* object = GameObject::Create("mover");
  TweenSequence& sequence = MakeMover(*object, [](TweenSequence& s) {
    s.autoPlay = false;
    s.restartOnEnable = false;
  });
  sequence.Pause();
  sequence.TogglePause();
  sequence.Complete();
  sequence.Kill();
  sequence.Rewind();
  EXPECT_FALSE(sequence.tween.IsActive());
  EXPECT_FLOAT_EQ(X(*object), 0.0f);
}

TEST_F(TweenSequenceLifecycleTest, ControlsOnTheSequence) {
  GameObject* object = GameObject::Create("mover");
  TweenSequence& sequence = MakeMover(*object);
  Advance(0.5);
  sequence.TogglePause();
  EXPECT_FALSE(sequence.tween.IsPlaying());
  sequence.TogglePause();
  EXPECT_TRUE(sequence.tween.IsPlaying());
  // Complete jumps to the end, and because autoKill is off the sequence stays alive.
  // PlayBackwards, PlayForward and Rewind below all work on that same sequence.
  sequence.Complete();
  EXPECT_FLOAT_EQ(X(*object), 1.0f);
  sequence.PlayBackwards();
  Advance(1.2);
  EXPECT_FLOAT_EQ(X(*object), 0.0f);
  sequence.PlayForward();
  Advance(1.2);
  EXPECT_FLOAT_EQ(X(*object), 1.0f);
  sequence.Rewind();
  EXPECT_FLOAT_EQ(X(*object), 0.0f);
  EXPECT_FALSE(sequence.tween.IsPlaying());
  sequence.Kill();
  EXPECT_FALSE(sequence.tween.IsActive());
  // Rewind had just put x back to 0, so the 1 comes from Kill itself. No initial values are
  // restored here, in contrast to disabling the object.
  EXPECT_FLOAT_EQ(X(*object), 1.0f) << "Kill completes";
}

TEST_F(TweenSequenceLifecycleTest, SequenceLoopsAndUnscaledTime) {
  GameObject* yoyo = GameObject::Create("yoyo");
  MakeMover(*yoyo, [](TweenSequence& s) {
    s.loops = 2;
    s.loopType = engine::LoopKind::Yoyo;
  });
  GameObject* unscaled = GameObject::Create("unscaled");
  MakeMover(*unscaled, [](TweenSequence& s) { s.isTimeScaleIndependent = true; });
  GameObject* scaled = GameObject::Create("scaled");
  MakeMover(*scaled);
  // A time scale of zero holds the yoyo object still as well, so its two loops effectively begin
  // when the scale returns to 1.
  engine::Time::Current().SetTimeScale(0.0);
  Advance(1.2);
  EXPECT_FLOAT_EQ(X(*unscaled), 1.0f);
  EXPECT_FLOAT_EQ(X(*scaled), 0.0f);
  engine::Time::Current().SetTimeScale(1.0);
  // The length matters here: after exactly one second the yoyo is at its turning point, while 0.2
  // s more would already have brought it back to about 0.8.
  Advance(1.0);
  EXPECT_FLOAT_EQ(X(*yoyo), 1.0f);
  Advance(1.2);
  EXPECT_FLOAT_EQ(X(*yoyo), 0.0f) << "the second loop comes back";
}

// Creation must not build, so that the order seen comes from a single Play: the build reports
// first, then the start, then the end of the move.
TEST_F(TweenSequenceLifecycleTest, CallbacksFollowTheirFlags) {
  GameObject* object = GameObject::Create("mover");
  std::vector<std::string> calls;
  TweenSequence& sequence = MakeMover(*object, [&](TweenSequence& s) {
    s.autoPlay = false;
    s.restartOnEnable = false;
    s.hasOnStart = true;
    s.hasOnComplete = true;
    s.hasOnTweenCreated = true;
    s.onStart.Add([&] { calls.push_back("start"); });
    s.onComplete.Add([&] { calls.push_back("complete"); });
    s.onTweenCreated.Add([&] { calls.push_back("created"); });
    s.onPlay.Add([&] { calls.push_back("play"); });  // its flag is off
  });
  sequence.Play();
  Advance(1.2);
  EXPECT_EQ(calls, (std::vector<std::string>{"created", "start", "complete"}));
  EXPECT_EQ(sequence.onPlay.Count(), 0u) << "an event whose flag is off is cleared";
}

// The sequence is told to target another object, but none is assigned. The step is dropped with a
// warning that begins with the owner's name, and the build still goes on to leave a live sequence
// without children.
TEST_F(TweenSequenceLifecycleTest, TheTargetObjectMustExist) {
  GameObject* object = GameObject::Create("panel");
  TweenSequence& sequence = MakeMover(*object, [](TweenSequence& s) { s.targetIsSelf = false; });
  EXPECT_EQ(log.Count(LogLevel::Warning,
                      "panel :: This TweenSequence's target object is unset: the tween will not be created."),
            1);
  EXPECT_TRUE(sequence.tween.IsActive()) << "the empty sequence is kept";
  EXPECT_TRUE(sequence.tween.Children().empty());
}

// A step with isValid off is reported with its title, animation type and index. A step with
// isActive off is left out as well, so the move is the one child that remains.
TEST_F(TweenSequenceLifecycleTest, InvalidAndInactiveStepsAreSkipped) {
  GameObject* object = GameObject::Create("mover");
  TweenSequence& sequence = MakeSequence(*object, [&](TweenSequence& s) {
    TweenSequenceData invalid = Step(AnimationType::Scale, TargetType::Transform, nullptr);
    invalid.title = "Grow";
    invalid.isValid = false;
    TweenSequenceData inactive = Step(AnimationType::Scale, TargetType::Transform, nullptr);
    inactive.isActive = false;
    TweenSequenceData move = Step(AnimationType::LocalMove, TargetType::Transform, nullptr);
    move.endValueV3 = {1, 0, 0};
    s.tweens = {invalid, inactive, move};
  });
  EXPECT_EQ(log.Count(LogLevel::Warning, "Tween Grow Scale at index 0 is invalid so ignored"), 1);
  EXPECT_EQ(sequence.tween.Children().size(), 1u);
}

TEST_F(TweenSequenceLifecycleTest, FollowsTheGameState) {
  // The state is set before the component exists, so the binding starts out in a state that does
  // not match. autoPlay and restartOnEnable are still on, yet playOnGameState holds back the
  // build.
  state->value(GameState::Playing);
  GameObject* object = GameObject::Create("menu");
  TweenSequence& sequence = MakeMover(*object, [](TweenSequence& s) {
    s.playOnGameState = true;
    s.gameState = GameState::Menu;
  });
  EXPECT_FALSE(sequence.tween.IsActive()) << "nothing builds while the game plays";
  state->value(GameState::Menu);
  EXPECT_TRUE(sequence.tween.IsPlaying()) << "Play builds when the state is reached";
  Advance(0.5);
  state->value(GameState::Playing);
  EXPECT_FALSE(sequence.tween.IsPlaying()) << "a different state pauses";

  // The second object is also created while the state is Playing, so it too has to wait for Menu.
  GameObject* restarted = GameObject::Create("restarted");
  TweenSequence& other = MakeMover(*restarted, [](TweenSequence& s) {
    s.playOnGameState = true;
    s.gameState = GameState::Menu;
    s.restartOnGameState = true;
    s.resumeOnGameState = false;
    // Leaving the wanted state now does more than pause: the sequence is killed, x goes from about
    // 0.5 back to 0, and the object is switched off.
    s.killOnDifferentGameState = true;
    s.disableOnDifferentGameState = true;
    s.enableOnGameState = true;
  });
  state->value(GameState::Menu);
  EXPECT_TRUE(other.tween.IsPlaying()) << "Restart builds";
  Advance(0.5);
  state->value(GameState::Loading);
  EXPECT_FALSE(other.tween.IsActive());
  EXPECT_FLOAT_EQ(X(*restarted), 0.0f);
  EXPECT_FALSE(restarted->ActiveSelf());
  // The object is inactive at this point and must still hear the change. If disabling dropped the
  // state listener, nothing could switch the object on again.
  state->value(GameState::Menu);
  EXPECT_TRUE(restarted->ActiveSelf());
}

TEST_F(TweenSequenceLifecycleTest, AGameDataSetInTheEditorHearsNoStateChanges) {
  GameObject* object = GameObject::Create("menu");
  TweenSequence& sequence = MakeMover(*object, [&](TweenSequence& s) {
    s.gameDataAsset = data;
    s.playOnGameState = true;
    s.gameState = GameState::Menu;
  });
  // The same change to Menu builds a sequence in FollowsTheGameState. With the asset already
  // assigned during setup, it has no effect.
  state->value(GameState::Menu);
  EXPECT_FALSE(sequence.tween.IsActive());
}

TEST_F(TweenSequenceLifecycleTest, RemovalKillsAndRestores) {
  GameObject* object = GameObject::Create("mover");
  GameObject* moved = GameObject::Create("moved");
  TweenSequence& sequence = MakeMover(*object, [&](TweenSequence& s) {
    // killOnDisable is off, so the cleanup has to come from the removal of the component and not
    // from the disable setting. The sequence moves a different object, which outlives the
    // component.
    s.killOnDisable = false;
    s.targetIsSelf = false;
    s.targetGO = moved;
  });
  Advance(0.5);
  engine::Object::Destroy(&sequence);
  // The destruction is carried out by the frame. After it `sequence` refers to a component that is
  // gone, so the checks read only the moved object.
  Frames(1);
  EXPECT_FLOAT_EQ(moved->GetTransform().LocalPosition().x, 0.0f);
  // A tween that had survived the removal would bring x to 1 within this second.
  Advance(1.0);
  EXPECT_FLOAT_EQ(moved->GetTransform().LocalPosition().x, 0.0f);
}

TEST_F(TweenSequenceLifecycleTest, DesignerDataLoadsTheSettingsAndSteps) {
  GameObject* object = GameObject::Create("loaded");
  TweenSequence& sequence = MakeSequence(
      *object,
      [](TweenSequence& s) {
        // Enums are stored as numbers: animationType 5 must load as Scale, targetType 11 as
        // Transform, easeType 1 as Linear and loopType 0 as Restart. Renumbering an enum would
        // change the meaning of saved data.
        const std::string json = R"({"autoPlay": false, "delay": 0.25, "loops": 3, "loopType": 0,
          "tweens": [{"title": "Pop", "isValid": true, "animationType": 5, "targetType": 11,
                      "duration": 0.5, "easeType": 1, "optionalBool0": true, "endValueFloat": 2,
                      "isLinked": true}]})";
        // A failing ASSERT returns from this lambda only, so the checks after MakeSequence would
        // still run, on the values that were not loaded.
        ASSERT_TRUE(engine::FieldJson::ReadOver(json, s));
      },
      false);
  EXPECT_FALSE(sequence.autoPlay);
  EXPECT_FLOAT_EQ(sequence.delay, 0.25f);
  EXPECT_EQ(sequence.loops, 3);
  EXPECT_EQ(sequence.loopType, engine::LoopKind::Restart);
  ASSERT_EQ(sequence.tweens.size(), 1u);
  const TweenSequenceData& step = sequence.tweens[0];
  EXPECT_EQ(step.title, "Pop");
  EXPECT_EQ(step.animationType, AnimationType::Scale);
  EXPECT_EQ(step.targetType, TargetType::Transform);
  EXPECT_TRUE(step.isValid && step.isLinked && step.optionalBool0);
  EXPECT_EQ(step.easeType, engine::EaseKind::Linear);
  EXPECT_EQ(step.loops, 1) << "fields absent from the data keep their defaults";
  EXPECT_EQ(step.easeCurve.length(), 2);

  // Steps are copied each time they are pushed into `tweens`, so a copy has to carry the loaded
  // fields along.
  const TweenSequenceData copy(step);
  EXPECT_EQ(copy.title, "Pop");
  EXPECT_FLOAT_EQ(copy.endValueFloat, 2.0f);
}

TEST_F(TweenSequenceLifecycleTest, ANewComponentHasOneDefaultStep) {
  GameObject* object = GameObject::Create("fresh");
  // The object is switched off before the component is added, so no build happens and the fields
  // can be read as they were constructed.
  object->SetActive(false);
  auto* sequence = object->AddComponent<TweenSequence>();
  ASSERT_EQ(sequence->tweens.size(), 1u);
  const TweenSequenceData& step = sequence->tweens[0];
  EXPECT_EQ(step.animationType, AnimationType::None);
  EXPECT_FLOAT_EQ(step.duration, 1.0f);
  EXPECT_EQ(step.easeType, engine::EaseKind::OutQuad);
  EXPECT_FLOAT_EQ(step.overshoot, 1.70158f);
  EXPECT_TRUE(step.isActive);
  // The default step is active but not valid, so a build would skip it with a warning until it has
  // been set up.
  EXPECT_FALSE(step.isValid);
  EXPECT_EQ(sequence->loopType, engine::LoopKind::Yoyo);
  EXPECT_TRUE(sequence->killOnDisable && sequence->restartOnEnable && sequence->autoPlay);
}

}  // namespace
}  // namespace vesk::testing
