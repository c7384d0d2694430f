/*
 * Covers the life of single tweens as driven by a TweenManager: start, delay, loops, completion
 * and kill, and the queries that report on them. The fixture tweens one float through a getter and
 * a setter, and Step feeds the manager equal scaled and unscaled time; tests that need the two
 * clocks to differ call Update directly. Later tests act on groups by id or target, change tweens
 * while they run, and have callbacks kill or create tweens in the middle of an update.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// A fresh manager and one float driven through a getter and a setter.
class TweenTest : public ::testing::Test {
 protected:
  // The getter is called when the tween really starts, not here, which is why tests can change
  // value during a delay.
  Tween FloatTo(float end, float duration) {
    return tweens.To<float>([this] { return value; }, [this](const float& v) { value = v; }, end, duration);
  }
  // `frames` normal updates of `dt` scaled and unscaled seconds.
  void Step(int frames, float dt = 0.1f) {
    for (int i = 0; i < frames; ++i) tweens.Update(UpdateKind::Normal, dt, dt);
  }

  TweenManager tweens;
  float value = 0.0f;
  std::vector<std::string> events;
};

TEST_F(TweenTest, DefaultsToOutQuadNormalScaledAndAutoKill) {
  Tween t = FloatTo(1.0f, 1.0f);
  Step(5);
  // 1 - (1 - 0.5)^2 = 0.75.
  EXPECT_NEAR(value, 0.75f, 1e-5f);  // OutQuad at half time
  tweens.Update(UpdateKind::Normal, 0.0f, 1.0f);  // unscaled time does not move it
  EXPECT_NEAR(value, 0.75f, 1e-5f);
  Step(5);
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_FALSE(t.IsActive());  // auto-killed at completion
}

// A running tween (inside its loop, on the frame path) and one still in its
// delay: a negative or NaN clock step moves neither, yet still shows the
// running one and calls its update.
TEST_F(TweenTest, NegativeOrNaNStepsMoveNothing) {
  // Each bad step gets its own manager, so a clock spoiled by the first cannot affect the second.
  for (const float bad : {-0.2f, std::numeric_limits<float>::quiet_NaN()}) {
    TweenManager manager;
    float running = 0.0f;
    float delayed = 0.0f;
    int updates = 0;
    Tween r = manager.To<float>([&] { return running; }, [&](const float& v) { running = v; }, 1.0f, 1.0f)
                  .SetEase(EaseKind::Linear)
                  .OnUpdate([&] { ++updates; });
    // Its delay of 0.5 s is exactly the two good steps. If -0.2 had been counted it would still be
    // waiting at the end, and a NaN added to its clock would keep it from ever starting.
    Tween d = manager.To<float>([&] { return delayed; }, [&](const float& v) { delayed = v; }, 1.0f, 1.0f)
                  .SetDelay(0.5f);
    manager.Update(UpdateKind::Normal, 0.25f, 0.25f);
    EXPECT_FLOAT_EQ(running, 0.25f);
    manager.Update(UpdateKind::Normal, bad, bad);
    EXPECT_FLOAT_EQ(running, 0.25f) << bad;
    // One call for the good step and one for the bad step, which moves nothing but still counts as
    // a frame.
    EXPECT_EQ(updates, 2) << bad;
    EXPECT_FLOAT_EQ(r.Elapsed(), 0.25f) << bad;
    EXPECT_FALSE(d.IsInitialized()) << bad;
    manager.Update(UpdateKind::Normal, 0.25f, 0.25f);
    EXPECT_FLOAT_EQ(running, 0.5f) << bad;
    EXPECT_TRUE(d.IsInitialized()) << bad;
  }
}

TEST_F(TweenTest, CallbacksFireInOrderAndUpdateIncludesTheLastStep) {
  Tween t = FloatTo(1.0f, 0.5f).SetDelay(0.3f).SetEase(EaseKind::Linear);
  t.OnStart([&] { events.push_back("start:" + std::to_string(value)); })
      .OnPlay([&] { events.push_back("play"); })
      .OnUpdate([&] { events.push_back("update:" + std::to_string(value)); })
      .OnStepComplete([&] { events.push_back("step"); })
      .OnComplete([&] { events.push_back("complete:" + std::to_string(value)); });
  Step(1, 0.25f);
  EXPECT_TRUE(events.empty());  // still in its delay
  Step(4, 0.25f);
  // The first step leaves 0.05 s of delay. The next one spends that and passes the remaining 0.2 s
  // on to the tween, hence 0.2 / 0.5 = 0.4, then 0.9, then the end. Start reports 0 because it
  // runs before the first write. The last step adds no event since the tween is already gone.
  EXPECT_EQ(events, (std::vector<std::string>{"start:0.000000", "play", "update:0.400000", "update:0.900000",
                                              "update:1.000000", "step", "complete:1.000000"}));
}

TEST_F(TweenTest, ScaledAndUnscaledTweensFollowTheirClock) {
  float scaled = 0.0f, unscaled = 0.0f;
  tweens.Virtual(0.0f, 1.0f, 1.0f, [&](float v) { scaled = v; }).SetEase(EaseKind::Linear);
  tweens.Virtual(0.0f, 1.0f, 1.0f, [&](float v) { unscaled = v; }).SetEase(EaseKind::Linear).SetUpdate(true);
  // The second argument is scaled time and the third unscaled. SetUpdate(true) makes a tween
  // follow the third.
  tweens.Update(UpdateKind::Normal, 0.0f, 0.5f);  // time scale 0
  EXPECT_FLOAT_EQ(scaled, 0.0f);
  EXPECT_FLOAT_EQ(unscaled, 0.5f);
  tweens.Update(UpdateKind::Normal, 0.25f, 0.25f);
  EXPECT_FLOAT_EQ(scaled, 0.25f);
  EXPECT_FLOAT_EQ(unscaled, 0.75f);
}

TEST_F(TweenTest, EachUpdateKindAdvancesOnlyInItsOwnUpdate) {
  for (UpdateKind kind : {UpdateKind::Normal, UpdateKind::Late, UpdateKind::Fixed, UpdateKind::Manual}) {
    TweenManager m;
    float v = 0.0f;
    m.Virtual(0.0f, 1.0f, 1.0f, [&](float x) { v = x; }).SetEase(EaseKind::Linear).SetUpdate(kind, false);
    for (UpdateKind other : {UpdateKind::Normal, UpdateKind::Late, UpdateKind::Fixed, UpdateKind::Manual}) {
      // The three foreign updates run first with a large step, so a tween listening to the wrong
      // kind would have moved before the check.
      if (other != kind) m.Update(other, 0.5f, 0.5f);
    }
    EXPECT_FLOAT_EQ(v, 0.0f) << static_cast<int>(kind);
    m.Update(kind, 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(v, 0.5f) << static_cast<int>(kind);
  }
}

TEST_F(TweenTest, AnUnknownUpdateKindFromDataFallsBackToNormal) {
  LogCapture log;
  Log::SetConsoleEnabled(false);
  // 9 matches no enumerator, as can happen when the kind is loaded as a plain number.
  FloatTo(1.0f, 1.0f).SetEase(EaseKind::Linear).SetUpdate(static_cast<UpdateKind>(9));
  EXPECT_EQ(log.Count(LogLevel::Warning, "Unknown tween update kind 9: the tween uses Normal"), 1);
  Step(5);
  EXPECT_FLOAT_EQ(value, 0.5f);
  Log::SetConsoleEnabled(true);
}

TEST_F(TweenTest, StartValueIsCapturedWhenTheDelayEnds) {
  FloatTo(10.0f, 1.0f).SetDelay(0.5f).SetEase(EaseKind::Linear);
  Step(3);  // 0.3 s of delay
  // Had the start been read at creation, the value would jump back toward 0 when the delay ends.
  value = 4.0f;  // other code moves the value during the delay
  Step(2);   // delay over exactly: starts now, from 4
  EXPECT_FLOAT_EQ(value, 4.0f);
  Step(5);
  // Half of the way from 4 to 10.
  EXPECT_NEAR(value, 7.0f, 1e-4f);
}

TEST_F(TweenTest, SpeedBasedDurationUsesTheDistanceFromTheStartValue) {
  // With SetSpeedBased the second argument, 2, is units per second. Measured from the initial 0
  // the tween would take 5 s; measured when the delay ends it takes (10 - 6) / 2 = 2 s.
  Tween t = FloatTo(10.0f, 2.0f).SetSpeedBased().SetDelay(0.2f).SetEase(EaseKind::Linear);
  Step(1);
  value = 6.0f;  // distance at the real start is 4, so 2 s at 2 units/s
  Step(1);
  EXPECT_FLOAT_EQ(t.Duration(false), 2.0f);
  Step(10);
  EXPECT_NEAR(value, 8.0f, 1e-4f);
  Step(10);
  EXPECT_FLOAT_EQ(value, 10.0f);
}

TEST_F(TweenTest, RelativeAndFromValues) {
  value = 2.0f;
  // The end value is an offset here: 2 + 3 = 5.
  FloatTo(3.0f, 1.0f).SetRelative().SetEase(EaseKind::Linear);
  Step(10);
  EXPECT_FLOAT_EQ(value, 5.0f);

  value = 5.0f;
  // From makes 1 the start and the current 5 the end, so half time is 3.
  FloatTo(1.0f, 1.0f).From().SetEase(EaseKind::Linear);
  EXPECT_FLOAT_EQ(value, 1.0f);  // shows the origin at once
  Step(5);
  EXPECT_FLOAT_EQ(value, 3.0f);
  Step(5);
  EXPECT_FLOAT_EQ(value, 5.0f);

  value = 5.0f;
  // With From(true) the given value is an offset from the current one: the tween starts at 5 - 2 =
  // 3 and returns to 5.
  FloatTo(-2.0f, 1.0f).From(true).SetEase(EaseKind::Linear);
  EXPECT_FLOAT_EQ(value, 3.0f);
  Step(10);
  EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenTest, LoopKindsShapeTheValueAndThePercentages) {
  struct Case {
    LoopKind kind;
    // Restart already shows the new loop's 0 at each inner boundary and only the last loop stays
    // at 1. Yoyo turns at 1 and, with an odd loop count, also ends there. Incremental begins each
    // loop where the previous one ended.
    std::vector<float> values;      // after each 0.5 s over 3 loops of 1 s
    std::vector<float> directional;
  };
  const std::vector<Case> cases = {
      {LoopKind::Restart, {0.5f, 0.0f, 0.5f, 0.0f, 0.5f, 1.0f}, {0.5f, 0.0f, 0.5f, 0.0f, 0.5f, 1.0f}},
      {LoopKind::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f}, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f}},
      {LoopKind::Incremental, {0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f}, {0.5f, 0.0f, 0.5f, 0.0f, 0.5f, 1.0f}},
  };
  for (const Case& c : cases) {
    TweenManager m;
    float v = 0.0f;
    Tween t = m.To<float>([&] { return v; }, [&](const float& x) { v = x; }, 1.0f, 1.0f)
                  .SetEase(EaseKind::Linear)
                  .SetLoops(3, c.kind)
                  .SetAutoKill(false);
    for (size_t i = 0; i < c.values.size(); ++i) {
      m.Update(UpdateKind::Normal, 0.5f, 0.5f);
      EXPECT_NEAR(v, c.values[i], 1e-5f) << static_cast<int>(c.kind) << " step " << i;
      // With loops included, the percentage runs once over all 3 s, so each half second adds a
      // sixth regardless of the loop kind.
      EXPECT_NEAR(t.ElapsedPercentage(true), (i + 1) / 6.0f, 1e-5f);
      if (c.kind == LoopKind::Yoyo) {
        // Rises on the way out, falls on the way back: the fraction of the
        // way from the start value, not the fraction of the loop.
        EXPECT_NEAR(t.ElapsedDirectionalPercentage(), c.directional[i], 1e-5f) << "step " << i;
      }
    }
    EXPECT_TRUE(t.IsComplete());
    EXPECT_EQ(t.CompletedLoops(), 3);
  }
}

TEST_F(TweenTest, YoyoDirectionalPercentageFallsOnTheWayBack) {
  Tween t = FloatTo(1.0f, 1.0f).SetLoops(-1, LoopKind::Yoyo).SetEase(EaseKind::InQuad);
  Step(3);
  EXPECT_NEAR(t.ElapsedDirectionalPercentage(), 0.3f, 1e-5f);
  EXPECT_NEAR(t.ElapsedPercentage(false), 0.3f, 1e-5f);
  Step(10);  // 1.3 s: on the way back
  // 0.3 s into the second loop is 1 - 0.3 = 0.7 of the way from the start value, while the plain
  // percentage still counts forward.
  EXPECT_NEAR(t.ElapsedDirectionalPercentage(), 0.7f, 1e-5f);
  EXPECT_NEAR(t.ElapsedPercentage(false), 0.3f, 1e-5f);
  // 0.7^2 = 0.49: the way back retraces the same eased curve.
  EXPECT_NEAR(value, 0.49f, 1e-4f);  // the eased value follows the directional fraction
  Step(100);
  EXPECT_TRUE(t.IsPlaying());  // -1 repeats forever
}

TEST_F(TweenTest, ControlsPauseRewindRestartAndBackwards) {
  int plays = 0;
  Tween t = FloatTo(1.0f, 1.0f).SetEase(EaseKind::Linear).SetDelay(0.5f).SetAutoKill(false);
  t.OnPlay([&] { ++plays; });
  Step(10);
  // 1 s has passed, 0.5 s of it spent in the delay.
  EXPECT_FLOAT_EQ(value, 0.5f);
  t.Pause();
  Step(3);
  EXPECT_FLOAT_EQ(value, 0.5f);
  t.TogglePause();
  Step(2);
  EXPECT_FLOAT_EQ(value, 0.7f);
  EXPECT_EQ(plays, 2);  // after the delay, and on resuming

  // Rewinding also stops the tween, so Play is needed to go on.
  t.Rewind();  // includes the delay
  EXPECT_FLOAT_EQ(value, 0.0f);
  EXPECT_FALSE(t.IsPlaying());
  t.Play();
  Step(5);
  EXPECT_FLOAT_EQ(value, 0.0f);  // delay again
  Step(2);
  EXPECT_FLOAT_EQ(value, 0.2f);

  // Unlike Rewind, this leaves the tween playing, so no Play call follows.
  t.Restart();  // keeps the delay of 0.5 s
  Step(5);
  EXPECT_FLOAT_EQ(value, 0.0f);
  Step(3);
  EXPECT_FLOAT_EQ(value, 0.3f);

  t.Rewind(false);  // without the delay
  t.Play();
  // A single frame already moves the value, which shows that the delay was skipped.
  Step(1);
  EXPECT_FLOAT_EQ(value, 0.1f);

  t.Complete();
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_TRUE(t.IsComplete());
  EXPECT_TRUE(t.IsActive());  // auto-kill off
  t.Play();
  EXPECT_FALSE(t.IsPlaying());  // a complete tween does not play forward again
  t.PlayBackwards();
  Step(4);
  // Four frames back from 1.
  EXPECT_FLOAT_EQ(value, 0.6f);
  int rewinds = 0;
  t.OnRewind([&] { ++rewinds; });
  // Six frames are enough to reach the start. The other four must not fire the rewind callback
  // again.
  Step(10);
  EXPECT_FLOAT_EQ(value, 0.0f);
  EXPECT_EQ(rewinds, 1);
  EXPECT_FALSE(t.IsPlaying());
  t.PlayForward();
  // Five frames give 0.5 straight away, so the delay is not repeated after playing back to the
  // start.
  Step(5);
  EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, QueriesReportTheLifecycle) {
  Tween t = FloatTo(1.0f, 0.2f).SetDelay(0.1f).SetId("A");
  EXPECT_TRUE(t.IsActive());
  // A tween waiting out its delay already counts as running and playing, but not as initialized.
  EXPECT_TRUE(t.IsRunning());
  EXPECT_TRUE(t.IsPlaying());
  EXPECT_FALSE(t.IsInitialized());
  EXPECT_EQ(t.Id(), "A");
  Step(2);
  EXPECT_TRUE(t.IsInitialized());
  Step(2);
  // The delay and the duration add up to 0.3 s, so after 0.4 s it has been auto-killed, and the
  // handle answers false or an empty id from then on.
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(t.IsRunning());
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_EQ(t.Id(), "");
  t.Play();  // a handle to a killed tween does nothing
  t.Kill(true);
  EXPECT_FALSE(Tween().IsActive());
}

TEST_F(TweenTest, KillByIdWithCompletionLeavesNothingOfTheId) {
  float fov = 60.0f;
  auto fovTween = [&](float to) {
    return tweens
        .To<float>([&] { return fov; }, [&](const float& v) { fov = v; }, to, 0.5f)
        .SetId("FOV")
        .SetUpdate(true);
  };
  // A start tween, and an end call that starts a further tween of the same id
  // when it runs, the way the timed effects work.
  fovTween(80.0f).OnComplete([&] { events.push_back("start done"); });
  tweens.DelayedCall(1.0f, [&] { fovTween(60.0f).OnComplete([&] { events.push_back("end done"); }); }, true)
      .SetId("FOV");
  // An unrelated id that must survive the kill; its null setter means it only passes time.
  tweens.Virtual(0.0f, 1.0f, 1.0f, nullptr).SetId("Other");
  Step(1);
  EXPECT_TRUE(tweens.IsTweeningId("FOV"));

  // Three kills: the running tween, the delayed call, and the tween which that call starts while
  // being completed. The kill must look again after running completions, or the last one would
  // stay behind.
  EXPECT_EQ(tweens.KillById("FOV", true), 3);
  EXPECT_FALSE(tweens.IsTweeningId("FOV"));
  EXPECT_TRUE(tweens.IsTweeningId("Other"));
  // Completion takes fov to 80 first and then through the new tween to 60.
  EXPECT_FLOAT_EQ(fov, 60.0f);  // the end call's tween completed too
  EXPECT_EQ(events, (std::vector<std::string>{"start done", "end done"}));
  Step(20);
  EXPECT_FLOAT_EQ(fov, 60.0f);
}

// Each completion starts another tween with the same id, so repeating the kill until nothing
// matches would never end. The manager has to give up completing at some point and still leave no
// tween of the id. The test only brackets the number of rounds and does not fix it.
TEST_F(TweenTest, KillByIdWithCompletionEndsEvenWhenCompletionsKeepRestarting) {
  std::function<void()> again;
  int completions = 0;
  again = [&] {
    ++completions;
    tweens.Virtual(0.0f, 1.0f, 1.0f, nullptr).SetId("Loop").OnComplete(again);
  };
  // This direct call counts as the first completion, so more than 2 means that the kill ran at
  // least two more.
  again();
  tweens.KillById("Loop", true);
  EXPECT_FALSE(tweens.IsTweeningId("Loop"));
  EXPECT_GT(completions, 2);
  EXPECT_LT(completions, 100);
}

TEST_F(TweenTest, KillWithoutCompletionKeepsTheValueAndFiresNothing) {
  FloatTo(1.0f, 1.0f).SetEase(EaseKind::Linear).SetId("X").OnComplete([&] { events.push_back("complete"); });
  Step(3);
  // Without the second argument the tween is dropped where it stands.
  EXPECT_EQ(tweens.KillById("X"), 1);
  EXPECT_FLOAT_EQ(value, 0.3f);
  EXPECT_TRUE(events.empty());
}

TEST_F(TweenTest, KillingFromInsideItsOwnCallbacksIsSafe) {
  // Auto-kill is off, so a ends only through the kill in its own completion callback.
  Tween a = FloatTo(1.0f, 1.0f).SetAutoKill(false);
  a.OnComplete([&] { a.Kill(); });
  Tween b = tweens.Virtual(0.0f, 1.0f, 1.0f, nullptr).SetId("B");
  // Completes and kills b by id while the manager is still updating it.
  b.OnUpdate([&] { tweens.KillById("B", true); });
  Tween c = tweens.Virtual(0.0f, 1.0f, 1.0f, nullptr);
  // Asks for completion from within the completion callback; running it again would recurse
  // without end.
  c.OnComplete([&] { c.Kill(true); });
  Step(12);
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
  EXPECT_FALSE(c.IsActive());
  EXPECT_EQ(tweens.TotalCount(), 0);
}

TEST_F(TweenTest, DestroyedTargetStopsSilentlyAndDeadOwnersAreNotCalled) {
  bool targetAlive = true;
  bool ownerAlive = true;
  int key = 0;
  // A TweenTarget joins an address used as the key with a function that tells whether the target
  // still exists. Clearing the flag stands in for destroying the object.
  Tween t = tweens.To<float>(TweenTarget(&key, [&] { return targetAlive; }), [&] { return value; },
                             [&](const float& v) { value = v; }, 1.0f, 1.0f);
  t.OnComplete([&] { events.push_back("complete"); }).OnUpdate([&] { events.push_back("update"); });
  tweens.DelayedCall(0.5f, [&] { events.push_back("call"); }, false, TweenTarget(&key, [&] { return ownerAlive; }));
  Step(2);
  const float seen = value;
  // Drops the update events seen so far, so that what is left at the end came after the targets
  // were gone.
  events.clear();
  targetAlive = false;
  ownerAlive = false;
  // 2 s is longer than either the tween or the delayed call, so both would have finished by now.
  Step(20);
  EXPECT_FLOAT_EQ(value, seen);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(t.IsActive());

  // A kill with completion of a tween whose target is gone writes nothing either.
  targetAlive = true;
  Tween u = tweens.To<float>(TweenTarget(&key, [&] { return targetAlive; }), [&] { return value; },
                             [&](const float& v) { value = v; }, 5.0f, 1.0f);
  u.OnComplete([&] { events.push_back("complete"); });
  targetAlive = false;
  // Completing would normally write 5 and call OnComplete. A target that is gone prevents both.
  tweens.KillTarget(&key, true);
  EXPECT_FLOAT_EQ(value, seen);
  EXPECT_TRUE(events.empty());
}

TEST_F(TweenTest, TargetQueriesMatchTheExactKeyOnly) {
  int transform = 0, object = 0;
  tweens.Virtual(0.0f, 1.0f, 1.0f, nullptr).SetTarget(TweenTarget(&transform));
  tweens.Virtual(0.0f, 1.0f, 1.0f, nullptr).SetTarget(TweenTarget(&object)).SetId("O");
  // Has no target at all. It must not match the null key below, so it is one of the two tweens
  // left at the end.
  tweens.Virtual(0.0f, 1.0f, 1.0f, nullptr);
  EXPECT_TRUE(tweens.IsTweeningTarget(&transform));
  EXPECT_EQ(tweens.Find(TweenQuery::ByIdAndTarget("O", &object)).size(), 1u);
  EXPECT_EQ(tweens.Find(TweenQuery::ByIdAndTarget("O", &transform)).size(), 0u);
  EXPECT_EQ(tweens.KillTarget(nullptr), 0);  // a missing object's tweens are none, not all
  EXPECT_EQ(tweens.KillTarget(&transform), 1);
  EXPECT_FALSE(tweens.IsTweeningTarget(&transform));
  EXPECT_EQ(tweens.TotalCount(), 2);
}

TEST_F(TweenTest, GroupControlsActOnEveryMatch) {
  Tween a = FloatTo(1.0f, 1.0f).SetId("G").SetEase(EaseKind::Linear).SetAutoKill(false);
  float other = 0.0f;
  Tween b = tweens.Virtual(0.0f, 1.0f, 1.0f, [&](float v) { other = v; }).SetId("G").SetEase(EaseKind::Linear);
  Step(2);
  // Returns how many tweens matched, and the two idle frames that follow must not move either.
  EXPECT_EQ(tweens.Pause(TweenQuery::ById("G")), 2);
  Step(2);
  EXPECT_FLOAT_EQ(value, 0.2f);
  tweens.Play(TweenQuery::ById("G"));
  Step(1);
  // Two frames before the pause and one after it make 0.3.
  EXPECT_FLOAT_EQ(other, 0.3f);
  tweens.Rewind(TweenQuery::ById("G"));
  EXPECT_FLOAT_EQ(value, 0.0f);
  // Sets both tweens playing again after the rewind, so one frame brings 0.1.
  tweens.Restart(TweenQuery::ById("G"));
  Step(1);
  EXPECT_FLOAT_EQ(value, 0.1f);
  tweens.Complete(TweenQuery::ById("G"));
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_TRUE(a.IsActive());
  EXPECT_FALSE(b.IsActive());  // auto-killed by its completion
}

TEST_F(TweenTest, DelayedCallsRunOnceOnTheirClock) {
  int calls = 0;
  Tween d = tweens.DelayedCall(1.0f, [&] { ++calls; }, true).SetId("Respawn");
  EXPECT_TRUE(tweens.IsTweeningId("Respawn"));
  // Scaled time stands still; the call counts unscaled time, 0.6 and then 1.2 against its delay of
  // 1.
  tweens.Update(UpdateKind::Normal, 0.0f, 0.6f);
  EXPECT_EQ(calls, 0);
  tweens.Update(UpdateKind::Normal, 0.0f, 0.6f);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(d.IsActive());
  Step(20);
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, CapacityPreSizesButNeverRefuses) {
  tweens.SetCapacity(2, 1);
  EXPECT_EQ(tweens.TweenCapacity(), 2);
  // Sized up front, so the references captured below stay valid.
  std::vector<float> values(10, 0.0f);
  for (float& v : values) tweens.Virtual(0.0f, 1.0f, 1.0f, [&v](float x) { v = x; });
  // Five times the reserved capacity: the storage grows and no tween is dropped.
  EXPECT_EQ(tweens.TotalCount(), 10);
  Step(10);
  for (float v : values) EXPECT_FLOAT_EQ(v, 1.0f);
}

TEST_F(TweenTest, CustomCurveAndExceptionsInCallbacks) {
  LogCapture log;
  Log::SetConsoleEnabled(false);
  // The callback throws in every frame. The exception is caught and logged, the value keeps
  // moving, and the second tween is still updated.
  FloatTo(1.0f, 1.0f).SetEase([](float t) { return t * t * t; }).OnUpdate([] { throw std::runtime_error("boom"); });
  float curved = 0.0f;
  tweens.Virtual(0.0f, 2.0f, 1.0f, [&](float v) { curved = v; })
      .SetEase(AnimationCurve{Keyframe(0.0f, 0.0f, 0.0f, 0.0f), Keyframe(0.5f, 0.8f, 0.0f, 0.0f),
                              Keyframe(1.0f, 1.0f, 0.0f, 0.0f)});
  Step(5);
  // 0.5^3 = 0.125.
  EXPECT_NEAR(value, 0.125f, 1e-5f);
  EXPECT_NEAR(curved, 1.6f, 1e-4f);  // the curve's 0.8 at half time
  // One error for each of the five frames, so the throwing callback stays attached.
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 5);
  Log::SetConsoleEnabled(true);
}

// The frame step of a float tween takes shortcuts while it has no target
// query, curve, snapping or increments; an option set through the handle
// while it runs counts from the next frame on, and one set by its own setter
// in the same frame.
TEST_F(TweenTest, OptionsChangedWhileRunningCountFromTheNextFrame) {
  int key = 0;
  int updates = 0;
  struct Case {
    const char* name;
    // A plain function pointer cannot capture, so the key and the counter are handed in as
    // arguments.
    void (*change)(Tween& t, int& key, int& updates);
    float expected;  // after 0.3 s of a linear 0 -> 1 over 1 s
    bool active;
    int updates;
  };
  const Case cases[] = {
      {"a target that is gone", [](Tween& t, int& k, int&) { t.SetTarget(TweenTarget(&k, [] { return false; })); },
       0.2f, false, 0},
      {"a custom curve", [](Tween& t, int&, int&) { t.SetEase([](float x) { return x * x; }); }, 0.09f, true, 0},
      {"snapping", [](Tween& t, int&, int&) { t.SetSnapping(); }, 0.0f, true, 0},
      {"an update callback", [](Tween& t, int&, int& u) { t.OnUpdate([&u] { ++u; }); }, 0.3f, true, 1},
  };
  for (const Case& c : cases) {
    TweenManager manager;
    float v = 0.0f;
    // The counter is shared by the cases and has to start from 0 for each.
    updates = 0;
    Tween t = manager.To<float>([&] { return v; }, [&](const float& x) { v = x; }, 1.0f, 1.0f).SetEase(EaseKind::Linear);
    manager.Update(UpdateKind::Normal, 0.1f, 0.1f);
    manager.Update(UpdateKind::Normal, 0.1f, 0.1f);
    c.change(t, key, updates);
    manager.Update(UpdateKind::Normal, 0.1f, 0.1f);
    EXPECT_NEAR(v, c.expected, 1e-5f) << c.name;
    EXPECT_EQ(t.IsActive(), c.active) << c.name;
    EXPECT_EQ(updates, c.updates) << c.name;
  }

  // An update callback set by the tween's own setter runs right after it.
  Tween self;
  bool armed = false;
  // The setter captures self by reference. It first runs in Step, when self already holds the
  // finished handle.
  self = tweens
             .To<float>([&] { return value; },
                        [&](const float& v) {
                          value = v;
                          // The first frame writes 0.1 and is let through. The second writes 0.2
                          // and arms the callback, which must then run in that same frame, giving
                          // exactly one update. The flag keeps later writes from setting it again.
                          if (armed || v < 0.15f) return;
                          armed = true;
                          self.OnUpdate([&] { ++updates; });
                        },
                        1.0f, 1.0f)
             .SetEase(EaseKind::Linear);
  updates = 0;
  Step(2);
  EXPECT_TRUE(armed);
  EXPECT_EQ(updates, 1);
}

// A length that is not a finite number plays as no length: the first frame
// shows the end and completes the tween.
TEST_F(TweenTest, ALengthThatIsNotFiniteCompletesAtOnce) {
  Tween infinite = FloatTo(2.0f, std::numeric_limits<float>::infinity());
  float fast = 0.0f;
  // The end value still fits in a float, but dividing it by the smallest positive speed overflows
  // to infinity, so this length becomes infinite only once it has been computed.
  Tween speedBased = tweens.To<float>([&] { return fast; }, [&](const float& v) { fast = v; }, 3.0e38f,
                                      std::numeric_limits<float>::denorm_min())
                         .SetSpeedBased();
  Step(1);
  EXPECT_FLOAT_EQ(value, 2.0f);
  EXPECT_FLOAT_EQ(fast, 3.0e38f);
  EXPECT_FALSE(infinite.IsActive());
  EXPECT_FALSE(speedBased.IsActive());
}

TEST_F(TweenTest, ChangeEndValueRetargetsAValueTween) {
  Tween pending = FloatTo(1.0f, 1.0f).SetEase(EaseKind::Linear).SetRelative();
  // Replaces the relative end of 1 with an absolute 4, so half time gives 2.
  EXPECT_TRUE(TweenManager::ChangeEndValue(pending, 4.0f, true));  // before the start: only the end
  Step(5);
  EXPECT_NEAR(value, 2.0f, 1e-4f) << "the new end is absolute";
  value = 3.0f;  // moved by other code
  // With true the current value, 3, becomes the new start. The elapsed time is kept: the remaining
  // 0.5 s is enough to arrive at 5.
  EXPECT_TRUE(TweenManager::ChangeEndValue(pending, 5.0f, true));
  Step(5);
  EXPECT_FLOAT_EQ(value, 5.0f);

  float other = 0.0f;
  Tween from = tweens.To<float>([&] { return other; }, [&](const float& v) { other = v; }, 2.0f, 1.0f);
  from.From();
  EXPECT_FALSE(TweenManager::ChangeEndValue(from, 9.0f, true)) << "a From tween keeps its values";
  // The value type must match the tween's own. A mismatch, like the empty handle below, is
  // reported by false.
  EXPECT_FALSE(TweenManager::ChangeEndValue(from, Vector3(1, 1, 1), true)) << "not a tween of that type";
  EXPECT_FALSE(TweenManager::ChangeEndValue(Tween(), 1.0f, true));
}

}  // namespace
}  // namespace engine
