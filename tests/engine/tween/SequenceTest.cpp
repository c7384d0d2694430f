/*
 * Checks how a Sequence lays tweens, intervals and callbacks on one timeline and then plays that
 * timeline as a single tween. The tests cover placement, when nested tweens read their start
 * values, delays and loops at both levels, backward play, and kills, including ones issued from
 * inside a running callback. Since the eases are linear, an expected value can be worked out from
 * the position on the timeline.
 */
#include "engine/tween/Sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// Three floats driven by linear tweens so positions on the timeline read
// directly as values.
class SequenceTest : public ::testing::Test {
 protected:
  // Captures target by reference, so the float has to outlive the tween; the tests use the
  // fixture's members.
  Tween Linear(float& target, float end, float duration) {
    return tweens.To<float>([&target] { return target; }, [&target](const float& v) { target = v; }, end, duration)
        .SetEase(EaseKind::Linear);
  }
  void Step(int frames, float dt = 0.25f) {
    for (int i = 0; i < frames; ++i) tweens.Update(UpdateKind::Normal, dt, dt);
  }

  TweenManager tweens;
  float a = 0.0f, b = 0.0f, c = 0.0f;
  std::vector<std::string> events;
};

TEST_F(SequenceTest, AppendJoinAndInsertPlaceTweens) {
  Sequence s = tweens.CreateSequence();
  s.Append(Linear(a, 1.0f, 1.0f));
  s.Join(Linear(b, 2.0f, 2.0f));   // with a, at 0 — not at the end
  s.Append(Linear(c, 1.0f, 1.0f));  // after the longer of the two, at 2
  s.Insert(0.5f, Linear(c, 0.0f, 0.0f).SetDelay(0.0f));  // zero-length, placed at 0.5
  // The longer of the first two tweens ends at 2, and c adds 1 more. The zero-length insert adds
  // nothing.
  EXPECT_FLOAT_EQ(s.Duration(), 3.0f);
  Step(2);  // 0.5 s
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_FLOAT_EQ(b, 0.5f);
  Step(4);  // 1.5 s
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_FLOAT_EQ(b, 1.5f);
  EXPECT_FLOAT_EQ(c, 0.0f);
  Step(4);  // 2.5 s
  EXPECT_FLOAT_EQ(b, 2.0f);
  EXPECT_FLOAT_EQ(c, 0.5f);
  Step(2);
  EXPECT_FLOAT_EQ(c, 1.0f);
  EXPECT_FALSE(s.IsActive());
}

// Join refers to the start of the last appended tween, here b at 2 s, and not to the interval or
// the end. At 2.25 s b is at 0.25 / 1 and c at 0.25 / 0.5.
TEST_F(SequenceTest, JoinAfterAnIntervalStillStartsWithThePreviousTween) {
  Sequence s = tweens.CreateSequence();
  s.Append(Linear(a, 1.0f, 1.0f)).AppendInterval(1.0f).Append(Linear(b, 1.0f, 1.0f)).Join(Linear(c, 1.0f, 0.5f));
  EXPECT_FLOAT_EQ(s.Duration(), 3.0f);
  Step(9);  // 2.25 s
  EXPECT_FLOAT_EQ(b, 0.25f);
  EXPECT_FLOAT_EQ(c, 0.5f);
}

TEST_F(SequenceTest, NestedTweensCaptureStartValuesWhenReached) {
  Sequence s = tweens.CreateSequence();
  s.Append(Linear(a, 4.0f, 1.0f));
  s.Append(Linear(a, 2.0f, 1.0f).SetRelative());  // starts from 4, where the first ends
  Step(6);  // 1.5 s
  // Halfway through the second tween: 4 + 2 * 0.5 = 5. Had the start been read when the tween was
  // created, it would be 0 + 1 = 1.
  EXPECT_FLOAT_EQ(a, 5.0f);
  Step(2);
  EXPECT_FLOAT_EQ(a, 6.0f);
}

TEST_F(SequenceTest, NestedDelaysAndLoopsApplyInside) {
  Sequence s = tweens.CreateSequence();
  s.Append(Linear(a, 1.0f, 0.5f).SetDelay(0.5f).SetLoops(2, LoopKind::Yoyo));
  s.Append(Linear(b, 1.0f, 1.0f));
  // The nested delay counts once and not per loop: 0.5 + 2 * 0.5 = 1.5 for a, then 1 for b.
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
  Step(2);  // 0.5 s: a's delay just ended
  EXPECT_FLOAT_EQ(a, 0.0f);
  Step(1);
  EXPECT_FLOAT_EQ(a, 0.5f);
  Step(1);
  EXPECT_FLOAT_EQ(a, 1.0f);
  Step(2);  // 1.5 s: back at the start of its yoyo
  EXPECT_FLOAT_EQ(a, 0.0f);
  EXPECT_FLOAT_EQ(b, 0.0f);
  Step(2);
  EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST_F(SequenceTest, InfiniteNestedLoopsPlayOnceWithAWarning) {
  LogCapture log;
  Log::SetConsoleEnabled(false);
  Sequence s = tweens.CreateSequence();
  // An endless child would give the sequence no end, so nothing could follow it. It is cut to one
  // loop, which makes the length 1 s.
  s.Append(Linear(a, 1.0f, 1.0f).SetLoops(-1, LoopKind::Restart));
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
  Step(8);
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_FALSE(s.IsActive());
  Log::SetConsoleEnabled(true);
}

TEST_F(SequenceTest, OwnDelayLoopsAndCallbacksApplyToTheWhole) {
  Sequence s = tweens.CreateSequence();
  s.Append(Linear(a, 1.0f, 1.0f)).AppendCallback([&] { events.push_back("callback"); });
  s.SetDelay(0.5f).SetLoops(2, LoopKind::Yoyo);
  s.OnStart([&] { events.push_back("start"); })
      .OnStepComplete([&] { events.push_back("step"); })
      .OnComplete([&] { events.push_back("complete:" + std::to_string(a)); });
  Step(1);
  EXPECT_TRUE(events.empty());
  EXPECT_FLOAT_EQ(a, 0.0f);
  // Six frames make 1.5 s, of which the sequence's own delay takes 0.5.
  Step(5);  // 1 s after the delay: end of the first loop
  EXPECT_FLOAT_EQ(a, 1.0f);
  Step(2);  // on the way back
  EXPECT_FLOAT_EQ(a, 0.5f);
  Step(2);
  EXPECT_FLOAT_EQ(a, 0.0f);
  // The callback sits at the turning point of the yoyo and fires once, not again on the way back.
  // The step event comes once per loop, and completion sees a = 0 because the second loop ends at
  // the start.
  EXPECT_EQ(events, (std::vector<std::string>{"start", "callback", "step", "step", "complete:0.000000"}));
}

TEST_F(SequenceTest, TheSequencesUpdateKindAndClockGovernItsTweens) {
  Sequence s = tweens.CreateSequence();
  s.InsertCallback(0.0f, [&] { events.push_back("at 0"); });
  s.Append(Linear(a, 1.0f, 1.0f).SetUpdate(UpdateKind::Fixed));  // a nested tween's own kind is not used
  s.SetUpdate(UpdateKind::Late, true);
  tweens.Update(UpdateKind::Normal, 0.5f, 0.5f);
  // The nested tween asked for Fixed, but this update must not move it: inside a sequence only the
  // sequence's kind counts.
  tweens.Update(UpdateKind::Fixed, 0.5f, 0.5f);
  EXPECT_FLOAT_EQ(a, 0.0f);
  EXPECT_TRUE(events.empty());
  tweens.Update(UpdateKind::Late, 0.0f, 0.5f);  // unscaled: moves at time scale 0
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_EQ(events, std::vector<std::string>{"at 0"});
}

TEST_F(SequenceTest, PlaysBackwardsThroughItsTweens) {
  Sequence s = tweens.CreateSequence();
  // Auto-kill is off so that the sequence survives Complete and can be played backwards from 2 s.
  s.Append(Linear(a, 1.0f, 1.0f)).Append(Linear(b, 1.0f, 1.0f)).SetAutoKill(false);
  s.Complete();
  s.PlayBackwards();
  Step(2);  // 1.5 s on the timeline
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_FLOAT_EQ(b, 0.5f);
  Step(4);  // 0.5 s
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_FLOAT_EQ(b, 0.0f);
  // Only 0.5 s is left for these four frames; the sequence stops at its start and does not go past
  // it.
  Step(4);
  EXPECT_FLOAT_EQ(a, 0.0f);
  EXPECT_FALSE(s.IsPlaying());
}

TEST_F(SequenceTest, RestartLoopsPutNestedTweensBackToTheirStart) {
  Sequence s = tweens.CreateSequence();
  s.Append(Linear(a, 1.0f, 1.0f)).Append(Linear(b, 1.0f, 1.0f)).SetLoops(2, LoopKind::Restart);
  Step(9);  // 2.25 s: 0.25 s into the second loop
  EXPECT_FLOAT_EQ(a, 0.25f);
  // b had reached 1 at the end of the first loop, so 0 here shows that the restart put it back
  // before its turn came.
  EXPECT_FLOAT_EQ(b, 0.0f);
}

TEST_F(SequenceTest, KillWithCompletionAndRewindReachEveryNestedTween) {
  Sequence s = tweens.CreateSequence();
  s.Append(Linear(a, 1.0f, 1.0f)).Append(Linear(b, 2.0f, 1.0f));
  s.SetAutoKill(false);
  Step(2);
  s.Complete();
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_FLOAT_EQ(b, 2.0f);
  s.Rewind();
  EXPECT_FLOAT_EQ(a, 0.0f);
  EXPECT_FLOAT_EQ(b, 0.0f);
  s.Play();
  Step(6);
  // 1.5 s after the rewind, b is halfway along its second: 2 * 0.5 = 1.
  EXPECT_FLOAT_EQ(b, 1.0f);
  s.Kill(true);
  EXPECT_FLOAT_EQ(b, 2.0f);
  EXPECT_FALSE(s.IsActive());
  // The nested tweens leave the manager together with their sequence.
  EXPECT_EQ(tweens.TotalCount(), 0);
}

TEST_F(SequenceTest, KillingTheSequenceFromInsideItIsSafe) {
  Sequence s = tweens.CreateSequence();
  // Kills the sequence while it is still in the middle of playing this very child.
  s.Append(Linear(a, 1.0f, 0.5f).OnComplete([&] { s.Kill(); }));
  s.Append(Linear(b, 1.0f, 0.5f));
  Sequence t = tweens.CreateSequence();
  // The query matches every tween, so t is completed and killed from within its own callback, and
  // c still has to reach its end. When s is completed by the same call, a's completion kills s
  // before b gets a turn.
  t.AppendInterval(0.25f).AppendCallback([&] { tweens.Kill(TweenQuery::All(), true); }).Append(Linear(c, 1.0f, 1.0f));
  Step(4);
  EXPECT_FALSE(s.IsActive());
  EXPECT_FALSE(t.IsActive());
  EXPECT_FLOAT_EQ(b, 0.0f);  // killed before b began
  EXPECT_FLOAT_EQ(c, 1.0f);  // the kill with completion ran t to its end
  EXPECT_EQ(tweens.TotalCount(), 0);
}

TEST_F(SequenceTest, NestedTweensAreReachedOnlyThroughTheirSequence) {
  LogCapture log;
  Log::SetConsoleEnabled(false);
  Tween nested = Linear(a, 1.0f, 1.0f).SetId("step");
  Sequence s = tweens.CreateSequence().Append(nested);
  EXPECT_TRUE(nested.IsNested());
  EXPECT_EQ(s.Children(), std::vector<Tween>{nested});
  EXPECT_FALSE(tweens.IsTweeningId("step"));
  // Pause and Kill on a nested handle have no effect; the tween stays active and a still reaches 1
  // below.
  nested.Pause();
  nested.Kill();
  EXPECT_TRUE(nested.IsActive());
  // The second sequence refuses the tween with one warning, and the first one keeps it.
  tweens.CreateSequence().Append(nested);  // already nested elsewhere
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
  Step(4);
  EXPECT_FLOAT_EQ(a, 1.0f);
  Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace engine
