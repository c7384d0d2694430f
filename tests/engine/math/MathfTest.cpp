#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

struct ScalarCase {
  const char* name;
  float actual;
  float expected;
};

TEST(MathfTest, ScalarHelpers) {
  const ScalarCase cases[] = {
      {"Lerp clamps above", Mathf::Lerp(2, 4, 1.5f), 4},
      {"Lerp clamps below", Mathf::Lerp(2, 4, -1), 2},
      {"LerpUnclamped extrapolates", Mathf::LerpUnclamped(2, 4, 1.5f), 5},
      {"InverseLerp", Mathf::InverseLerp(2, 4, 3.5f), 0.75f},
      {"InverseLerp clamps", Mathf::InverseLerp(2, 4, 9), 1},
      {"InverseLerp reversed", Mathf::InverseLerp(4, 2, 3.5f), 0.25f},
      {"InverseLerp of an empty range", Mathf::InverseLerp(3, 3, 3), 0},
      {"Clamp below", Mathf::Clamp(-2.0f, -1.0f, 1.0f), -1},
      {"Clamp01 above", Mathf::Clamp01(1.2f), 1},
      {"Repeat positive", Mathf::Repeat(7.5f, 3), 1.5f},
      {"Repeat negative", Mathf::Repeat(-1, 3), 2},
      {"Repeat exact multiple", Mathf::Repeat(6, 3), 0},
      {"PingPong rising", Mathf::PingPong(1.5f, 2), 1.5f},
      {"PingPong falling", Mathf::PingPong(3, 2), 1},
      {"PingPong next cycle", Mathf::PingPong(5, 2), 1},
      {"MoveTowards reaches", Mathf::MoveTowards(1, 1.5f, 1), 1.5f},
      {"MoveTowards steps", Mathf::MoveTowards(1, 5, 1), 2},
      {"MoveTowards down", Mathf::MoveTowards(1, -5, 2), -1},
      {"DeltaAngle across 0", Mathf::DeltaAngle(350, 10), 20},
      {"DeltaAngle backwards", Mathf::DeltaAngle(10, 350), -20},
      {"DeltaAngle half turn", Mathf::DeltaAngle(0, 180), 180},
      {"DeltaAngle minus half turn", Mathf::DeltaAngle(0, -180), 180},
      {"DeltaAngle several turns", Mathf::DeltaAngle(720, 30), 30},
      {"LerpAngle the short way", Mathf::LerpAngle(350, 10, 0.5f), 360},
      {"LerpAngle clamps", Mathf::LerpAngle(0, 90, 2), 90},
      {"MoveTowardsAngle the short way", Mathf::MoveTowardsAngle(350, 20, 15), 365},
      {"MoveTowardsAngle reaches", Mathf::MoveTowardsAngle(350, 20, 40), 20},
      {"SmoothStep middle", Mathf::SmoothStep(0, 10, 0.5f), 5},
      {"SmoothStep quarter", Mathf::SmoothStep(0, 1, 0.25f), 0.15625f},
      {"SmoothStep clamps", Mathf::SmoothStep(0, 10, 2), 10},
      {"Sign of zero", Mathf::Sign(0), 1},
      {"Sign of negative", Mathf::Sign(-0.5f), -1},
  };
  for (const ScalarCase& c : cases) EXPECT_NEAR(c.actual, c.expected, 1e-5f) << c.name;
}

TEST(MathfTest, ApproximatelyIsRelative) {
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
  EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-6f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
}

constexpr float kFrame = 1.0f / 60.0f;

// The reference numbers of the cubic form: from 0 toward 1 with smooth time
// 0.005 at 60 frames a second. The exact exponential spring would be at
// about 0.990 after one frame instead.
TEST(MathfTest, SmoothDampFollowsTheCubicForm) {
  float velocity = 0.0f;
  float value = Mathf::SmoothDamp(0.0f, 1.0f, velocity, 0.005f, Mathf::Infinity, kFrame);
  EXPECT_NEAR(value, 0.92227f, 5e-4f);
  EXPECT_NEAR(velocity, 27.04f, 0.05f);
  value = Mathf::SmoothDamp(value, 1.0f, velocity, 0.005f, Mathf::Infinity, kFrame);
  EXPECT_NEAR(value, 0.99851f, 2e-4f);

  // A fast start toward the target passes it at once: it stops there.
  velocity = 200.0f;
  EXPECT_EQ(Mathf::SmoothDamp(0.0f, 1.0f, velocity, 0.2f, Mathf::Infinity, kFrame), 1.0f);
  EXPECT_EQ(velocity, 0.0f);

  // A gentler spring, one second: a small first step.
  velocity = 0.0f;
  value = Mathf::SmoothDamp(0.0f, 10.0f, velocity, 1.0f, Mathf::Infinity, 0.1f);
  EXPECT_NEAR(value, 0.17263f, 1e-4f);
  EXPECT_NEAR(velocity, 3.2758f, 1e-3f);
}

struct DampCase {
  float start;
  float target;
  float velocity;
  float smoothTime;
  float deltaTime;
};

// Whatever the spring and the step, the value approaches the target from one
// side and never passes it; when it would, it stops on it with no velocity.
TEST(MathfTest, SmoothDampNeverOvershoots) {
  const DampCase cases[] = {
      {0, 1, 0, 0.005f, kFrame},   {0, 1, 0, 0.3f, kFrame},     {5, -3, 0, 0.1f, 0.05f},
      {0, 1, 50, 0.2f, kFrame},    {0, 1, -20, 0.2f, kFrame},   {-2, -1, 0, 0.0f, kFrame},
      {0, 100, 0, 0.5f, 1.0f},     {1, 0, 0, 0.01f, 0.1f},
  };
  for (const DampCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.start << " -> " << c.target << " v " << c.velocity << " st "
                                      << c.smoothTime << " dt " << c.deltaTime);
    float value = c.start;
    float velocity = c.velocity;
    const float direction = c.target > c.start ? 1.0f : -1.0f;
    bool reached = false;
    for (int frame = 0; frame < 600; ++frame) {
      value = Mathf::SmoothDamp(value, c.target, velocity, c.smoothTime, Mathf::Infinity, c.deltaTime);
      ASSERT_LE((value - c.target) * direction, 0.0f) << "frame " << frame;
      if (value == c.target) {
        EXPECT_NEAR(velocity, 0.0f, 1e-4f) << "frame " << frame;
        reached = true;
      }
    }
    EXPECT_NEAR(value, c.target, 1e-3f);
    if (c.smoothTime <= 0.01f) {
      EXPECT_TRUE(reached);
    }
  }
}

TEST(MathfTest, SmoothDampLimitsAndEdges) {
  // A smooth time of 0 acts as the minimum.
  float v0 = 0.0f, v1 = 0.0f;
  EXPECT_EQ(Mathf::SmoothDamp(0, 1, v0, 0.0f, Mathf::Infinity, 0.001f),
            Mathf::SmoothDamp(0, 1, v1, Mathf::MinSmoothTime, Mathf::Infinity, 0.001f));
  EXPECT_EQ(v0, v1);

  // maxSpeed caps the change the spring works on.
  float velocity = 0.0f;
  float value = 0.0f;
  for (int i = 0; i < 10; ++i) value = Mathf::SmoothDamp(value, 100, velocity, 0.5f, 2.0f, 0.1f);
  EXPECT_LE(value, 2.0f + 1e-3f);
  EXPECT_GT(value, 1.0f);

  // A zero step keeps the value and, at the target, gives no NaN velocity.
  velocity = 3.0f;
  EXPECT_EQ(Mathf::SmoothDamp(0.5f, 1.0f, velocity, 0.2f, Mathf::Infinity, 0.0f), 0.5f);
  EXPECT_EQ(velocity, 3.0f);
  velocity = 0.0f;
  EXPECT_EQ(Mathf::SmoothDamp(1.0f, 1.0f, velocity, 0.2f, Mathf::Infinity, 0.0f), 1.0f);
  EXPECT_FALSE(std::isnan(velocity));
}

TEST(MathfTest, SmoothDampAngleGoesTheShortWayUnwrapped) {
  float velocity = 0.0f;
  float angle = 350.0f;
  for (int i = 0; i < 300; ++i) {
    angle = Mathf::SmoothDampAngle(angle, 10.0f, velocity, 0.1f, Mathf::Infinity, kFrame);
    ASSERT_GE(angle, 350.0f);
    ASSERT_LE(angle, 370.0f);
  }
  EXPECT_NEAR(angle, 370.0f, 1e-3f);

  // The same step as the plain form toward the nearest equivalent target.
  float va = 0.0f, vb = 0.0f;
  EXPECT_FLOAT_EQ(Mathf::SmoothDampAngle(10, 340, va, 0.3f, Mathf::Infinity, kFrame),
                  Mathf::SmoothDamp(10, -20, vb, 0.3f, Mathf::Infinity, kFrame));
  EXPECT_FLOAT_EQ(va, vb);
}

}  // namespace
}  // namespace engine
