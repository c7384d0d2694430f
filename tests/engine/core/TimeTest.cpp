/*
 * Checks how the engine's clock values follow from one another: scaled time from unscaled time and
 * the clamped scale, real time from the manual clock, and the deltas seen inside fixed steps.
 * Settings are made first and a frame is stepped with a chosen duration, since deltas are computed
 * per frame.
 */
#include "engine/core/Time.h"

#include <cmath>
#include <limits>

#include "engine/core/ManualClock.h"
#include "tests/engine/core/EngineFixture.h"

namespace engine::testing {
namespace {

class TimeValues : public EngineFixture {
 protected:
  Time& time() { return engine->GetTime(); }
};

TEST_F(TimeValues, ScaledTimeIsUnscaledTimesTheClampedScale) {
  struct Case {
    double requested;
    double applied;
  };
  // The applied scale is limited to the range 0 to 100. The order matters: the case of 250 comes
  // last and leaves the scale at 100, which the NaN check below relies on.
  for (const Case& c : {Case{0.5, 0.5}, Case{0.0, 0.0}, Case{-3.0, 0.0}, Case{250.0, 100.0}}) {
    time().SetTimeScale(c.requested);
    EXPECT_DOUBLE_EQ(time().TimeScale(), c.applied);
    Step(1, 0.1);
    EXPECT_DOUBLE_EQ(time().UnscaledDeltaTime(), 0.1);
    EXPECT_DOUBLE_EQ(time().DeltaTime(), 0.1 * c.applied);
  }
  time().SetTimeScale(std::numeric_limits<double>::quiet_NaN());
  EXPECT_DOUBLE_EQ(time().TimeScale(), 100.0) << "a NaN scale is ignored";
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Time scale is not a number; ignored"));
}

TEST_F(TimeValues, FixedStepNeverGoesBelowItsMinimum) {
  time().SetFixedDeltaTime(0.0);
  EXPECT_DOUBLE_EQ(time().FixedDeltaTime(), 1e-4);
  time().SetFixedDeltaTime(-1.0);
  EXPECT_DOUBLE_EQ(time().FixedDeltaTime(), 1e-4);
  time().SetFixedDeltaTime(0.05);
  EXPECT_DOUBLE_EQ(time().FixedDeltaTime(), 0.05);
}

TEST_F(TimeValues, FirstFrameTimeIsPositiveAndFramesCountFromOne) {
  EXPECT_EQ(time().FrameCount(), 0);
  EXPECT_EQ(time().TargetFrameRate(), Time::kDefaultTargetFrameRate);
  engine->StepFrame(0.0);
  EXPECT_EQ(time().FrameCount(), 1);
  EXPECT_GT(time().UnscaledDeltaTime(), 0.0);
  // A zero-length first frame gets one frame at the target rate instead, so its delta is never
  // zero.
  EXPECT_DOUBLE_EQ(time().UnscaledDeltaTime(), 1.0 / Time::kDefaultTargetFrameRate);
  engine->StepFrame(0.0);
  EXPECT_DOUBLE_EQ(time().UnscaledDeltaTime(), 0.0) << "only the first frame is patched";
}

TEST_F(TimeValues, RealTimeRunsAtTimeScaleZeroAndInsideTheFixedStepDeltaIsTheStep) {
  time().SetTimeScale(0.0);
  Step(3, 0.25);
  EXPECT_DOUBLE_EQ(time().TimeSinceStart(), 0.0);
  EXPECT_DOUBLE_EQ(time().UnscaledTime(), 0.75);
  EXPECT_DOUBLE_EQ(time().RealtimeSinceStartup(), 0.75);
  // Moves the clock without stepping a frame: 0.75 + 0.5 = 1.25.
  engine->GetManualClock()->Advance(0.5);
  EXPECT_DOUBLE_EQ(time().RealtimeSinceStartup(), 1.25) << "real time moves between frames too";

  time().SetTimeScale(0.5);
  double scaledSum = 0.0;
  double unscaledSum = 0.0;
  engine->AddPhaseHandler(FramePhase::FixedUpdate, [&] {
    EXPECT_DOUBLE_EQ(time().DeltaTime(), 0.02);
    scaledSum += time().DeltaTime();
    unscaledSum += time().UnscaledDeltaTime();
  });
  // The frame gives 0.08 x 0.5 = 0.04 s of scaled time, enough for two fixed steps of 0.02. In
  // unscaled time the steps add up to 0.08, so one stands for 0.04 s. After the frame, DeltaTime
  // is the frame's own value again.
  Step(1, 0.08);
  EXPECT_DOUBLE_EQ(scaledSum, 0.04) << "two steps";
  EXPECT_DOUBLE_EQ(unscaledSum, 0.08) << "the steps stand for the frame's real time";
  EXPECT_DOUBLE_EQ(time().DeltaTime(), 0.04);
}

}  // namespace
}  // namespace engine::testing
