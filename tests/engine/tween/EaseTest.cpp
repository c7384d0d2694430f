/*
 * Compares Ease::Evaluate with reference formulas computed in double precision. PennerCases pairs
 * an ease kind with its expected function, and two tests walk that table: one at the quarter
 * points against the formulas, one at the two ends against plain 0 and 1. Eases that take an
 * amplitude, overshoot, period or flash count get tests of their own, with FlashRef as the
 * reference for the flashing ones. A further sweep over awkward parameters asks only for finite
 * results.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kS = 1.70158;  // default Back overshoot

// Closed forms written independently of the library (double precision, pow
// and the symmetric In/Out relations) so a slip in one formula shows up.
double OutBounceRef(double t) {
  // Four parabolas of the same steepness n, shifted so that each lands on 1 or dips to its own
  // floor. For t = 0.5 the second applies: 7.5625 * (0.5 - 0.54545)^2 + 0.75 = 0.765625.
  const double n = 7.5625, d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) return n * std::pow(t - 1.5 / d, 2) + 0.75;
  if (t < 2.5 / d) return n * std::pow(t - 2.25 / d, 2) + 0.9375;
  return n * std::pow(t - 2.625 / d, 2) + 0.984375;
}
// Returns the phase shift that makes the elastic curve meet its resting value. The amplitude is
// passed by reference because asin(1 / a) has no real result for an a between -1 and 1: anything
// below 1 is raised to 1 in the caller's variable too. The shift is then p / 4, which is what
// asin(1) = pi / 2 would give.
double ElasticShiftRef(double& a, double p) {
  if (a < 1) {
    a = 1;
    return p / 4;
  }
  return p / (2 * kPi) * std::asin(1 / a);
}
double InElasticRef(double t, double a, double p) {
  // The shift has to be taken before the return expression reads a, since the call may raise a.
  const double s = ElasticShiftRef(a, p);
  return -a * std::pow(2, 10 * (t - 1)) * std::sin((t - 1 - s) * 2 * kPi / p);
}
double OutElasticRef(double t, double a, double p) {
  // As in InElasticRef, this call may change a. With the shift, t = 0 gives 1 + a * sin(-asin(1 /
  // a)) = 0 for a positive or a negative period.
  const double s = ElasticShiftRef(a, p);
  return 1 + a * std::pow(2, -10 * t) * std::sin((t - s) * 2 * kPi / p);
}

struct EaseCase {
  EaseKind kind;
  std::function<double(double)> expected;
};

std::vector<EaseCase> PennerCases() {
  // The factories capture n by value, so the functions stored in the table stay valid after
  // PennerCases returns.
  auto inPow = [](int n) { return [n](double t) { return std::pow(t, n); }; };
  auto outPow = [](int n) { return [n](double t) { return 1 - std::pow(1 - t, n); }; };
  auto inOutPow = [](int n) {
    // Two scaled halves that meet at 0.5. For n = 2, t = 0.25 gives 0.5^2 / 2 = 0.125 and t = 0.75
    // gives 1 - 0.5^2 / 2 = 0.875.
    return [n](double t) { return t < 0.5 ? std::pow(2 * t, n) / 2 : 1 - std::pow(2 - 2 * t, n) / 2; };
  };
  auto inBack = [](double t) { return (kS + 1) * t * t * t - kS * t * t; };
  // InOutBack uses a larger overshoot than the one-sided Back eases, about 2.5949 instead of
  // 1.70158.
  const double s2 = kS * 1.525;
  return {
      {EaseKind::Linear, [](double t) { return t; }},
      {EaseKind::InSine, [](double t) { return 1 - std::cos(t * kPi / 2); }},
      {EaseKind::OutSine, [](double t) { return std::sin(t * kPi / 2); }},
      {EaseKind::InOutSine, [](double t) { return (1 - std::cos(kPi * t)) / 2; }},
      {EaseKind::InQuad, inPow(2)},
      {EaseKind::OutQuad, outPow(2)},
      {EaseKind::Unset, outPow(2)},  // the default ease
      {EaseKind::InOutQuad, inOutPow(2)},
      {EaseKind::InCubic, inPow(3)},
      {EaseKind::OutCubic, outPow(3)},
      {EaseKind::InOutCubic, inOutPow(3)},
      {EaseKind::InQuart, inPow(4)},
      {EaseKind::OutQuart, outPow(4)},
      {EaseKind::InOutQuart, inOutPow(4)},
      {EaseKind::InQuint, inPow(5)},
      {EaseKind::OutQuint, outPow(5)},
      {EaseKind::InOutQuint, inOutPow(5)},
      {EaseKind::InExpo, [](double t) { return std::pow(2, 10 * t - 10); }},
      {EaseKind::OutExpo, [](double t) { return 1 - std::pow(2, -10 * t); }},
      {EaseKind::InOutExpo,
       [](double t) { return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2; }},
      {EaseKind::InCirc, [](double t) { return 1 - std::sqrt(1 - t * t); }},
      {EaseKind::OutCirc, [](double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }},
      {EaseKind::InOutCirc,
       [](double t) {
         return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
       }},
      {EaseKind::InBack, inBack},
      {EaseKind::OutBack, [inBack](double t) { return 1 - inBack(1 - t); }},
      {EaseKind::InOutBack,
       [s2](double t) {
         // At t = 0.25 this is 0.25 * (3.5949 * 0.5 - 2.5949) / 2, about -0.0997: the value first
         // runs below the start.
         return t < 0.5 ? std::pow(2 * t, 2) * ((s2 + 1) * 2 * t - s2) / 2
                        : (std::pow(2 * t - 2, 2) * ((s2 + 1) * (t * 2 - 2) + s2) + 2) / 2;
       }},
      {EaseKind::InBounce, [](double t) { return 1 - OutBounceRef(1 - t); }},
      {EaseKind::OutBounce, OutBounceRef},
      {EaseKind::InOutBounce,
       [](double t) { return t < 0.5 ? (1 - OutBounceRef(1 - 2 * t)) / 2 : (1 + OutBounceRef(2 * t - 1)) / 2; }},
      // Default amplitude 1.70158 and the natural periods 0.3 and 0.45.
      {EaseKind::InElastic, [](double t) { return InElasticRef(t, kS, 0.3); }},
      {EaseKind::OutElastic, [](double t) { return OutElasticRef(t, kS, 0.3); }},
      {EaseKind::InOutElastic,
       [](double t) {
         return t < 0.5 ? InElasticRef(2 * t, kS, 0.45) / 2 : (1 + OutElasticRef(2 * t - 1, kS, 0.45)) / 2;
       }},
  };
}

TEST(EaseTest, MatchesClosedFormsAtQuarterHalfAndThreeQuarters) {
  for (const EaseCase& c : PennerCases()) {
    for (double t : {0.25, 0.5, 0.75}) {
      // The three times are exact in binary, so the cast to float loses nothing and the tolerance
      // only has to cover the float arithmetic inside the ease.
      EXPECT_NEAR(Ease::Evaluate(c.kind, static_cast<float>(t)), c.expected(t), 2e-5)
          << "ease " << static_cast<int>(c.kind) << " at " << t;
    }
  }
}

TEST(EaseTest, StartsAtZeroAndEndsAtOne) {
  for (const EaseCase& c : PennerCases()) {
    // The tolerance leaves room for the exponential formulas, which miss their ends slightly:
    // 2^(10 * 0 - 10) is about 0.00098, not 0.
    EXPECT_NEAR(Ease::Evaluate(c.kind, 0.0f), 0.0, 1e-3) << static_cast<int>(c.kind);
    EXPECT_NEAR(Ease::Evaluate(c.kind, 1.0f), 1.0, 1e-3) << static_cast<int>(c.kind);
  }
  EXPECT_EQ(Ease::Evaluate(EaseKind::INTERNAL_Zero, 0.3f), 1.0f);
}

TEST(EaseTest, BackAndElasticTakeTheirParameters) {
  // Overshoot 10 as the score bump uses it; amplitude 1.7 with a negative period
  // as the shop and the ladder use it.
  const double s = 10.0;
  for (double t : {0.25, 0.5, 0.75}) {
    // With overshoot 10 the curve dips far below 0: at t = 0.5 it is 0.25 * (5.5 - 10) = -1.125.
    EXPECT_NEAR(Ease::Evaluate(EaseKind::InBack, static_cast<float>(t), 10.0f), t * t * ((s + 1) * t - s), 1e-4);
    EXPECT_NEAR(Ease::Evaluate(EaseKind::OutElastic, static_cast<float>(t), 1.7f, -0.4f),
                OutElasticRef(t, 1.7, -0.4), 1e-4);
    // An amplitude below 1 is raised to 1.
    EXPECT_NEAR(Ease::Evaluate(EaseKind::InElastic, static_cast<float>(t), 0.5f, 0.3f),
                InElasticRef(t, 1.0, 0.3), 1e-4);
  }
}

// Covers inputs where a plain formula would divide by zero (period 0) or leave the range of asin
// (amplitude below 1). For the flash kinds the same two arguments act as flash count and decay, so
// counts of 0 and -2 are covered too.
TEST(EaseTest, ElasticAndBackStayFiniteForAnyPeriodOrAmplitude) {
  const std::vector<EaseKind> kinds = {EaseKind::InElastic, EaseKind::OutElastic, EaseKind::InOutElastic,
                                       EaseKind::InBack,    EaseKind::OutBack,    EaseKind::InOutBack,
                                       EaseKind::Flash,     EaseKind::InOutFlash};
  for (EaseKind kind : kinds) {
    for (float amplitude : {-2.0f, 0.0f, 0.5f, 1.0f, 1.7f, 10.0f}) {
      for (float period : {-0.4f, -0.3f, 0.0f, 0.3f, 1e-6f}) {
        for (int i = 0; i <= 40; ++i) {
          const float v = Ease::Evaluate(kind, static_cast<float>(i) / 40.0f, amplitude, period);
          // ASSERT rather than EXPECT, so that the first bad value ends the test instead of
          // flooding the output from the nested loops.
          ASSERT_TRUE(std::isfinite(v)) << static_cast<int>(kind) << " a=" << amplitude << " p=" << period
                                        << " i=" << i;
        }
      }
    }
  }
}

// Flash: n half-waves between 0 and 1, rising first; the decay d narrows the
// swing toward the end (d > 0) or the start (d < 0) by the factor 1 - |d| u.
double FlashRef(double u, int n, double d) {
  const double x = u * n;
  // At u = 1, x equals n and floor would open a new half-wave. Clamping to n - 1 keeps the last
  // one, with f = 1: the wave ends at 1 for n = 3 and at 0 for n = 2.
  const int k = std::min(static_cast<int>(std::floor(x)), n - 1);
  const double f = x - k;
  const double wave = k % 2 == 0 ? f : 1 - f;
  const double envelope = 1 - std::fabs(d) * u;
  // Positive decay draws the wave toward 1, negative toward 0. For u = 0.25, n = 2, d = 0.5 the
  // wave is 0.5 and the envelope 0.875, which gives 1 - 0.5 * 0.875 = 0.5625.
  return d >= 0 ? 1 - (1 - wave) * envelope : wave * envelope;
}

TEST(EaseTest, FlashEasesFollowTheirFlashCountAndDecay) {
  struct FlashCase {
    EaseKind kind;
    float flashes;
    float decay;
    // Maps time to the u given to FlashRef, so the In and Out variants change the pace of the
    // flashes and of the decay together.
    std::function<double(double)> warp;
  };
  const std::vector<FlashCase> cases = {
      {EaseKind::Flash, 3, 0, [](double t) { return t; }},
      {EaseKind::Flash, 2, 0.5f, [](double t) { return t; }},
      {EaseKind::InFlash, 4, -0.5f, [](double t) { return t * t; }},
      {EaseKind::OutFlash, 3, 0, [](double t) { return 1 - (1 - t) * (1 - t); }},
      {EaseKind::InOutFlash, 5, 1,
       [](double t) { return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }},
  };
  for (const FlashCase& c : cases) {
    for (double t : {0.25, 0.5, 0.75}) {
      EXPECT_NEAR(Ease::Evaluate(c.kind, static_cast<float>(t), c.flashes, c.decay),
                  FlashRef(c.warp(t), static_cast<int>(c.flashes), c.decay), 1e-5)
          << static_cast<int>(c.kind) << " at " << t;
    }
  }
  // An odd number of flashes ends on the end value, an even one on the start.
  EXPECT_FLOAT_EQ(Ease::Evaluate(EaseKind::Flash, 1.0f, 3.0f, 0.0f), 1.0f);
  EXPECT_FLOAT_EQ(Ease::Evaluate(EaseKind::Flash, 1.0f, 2.0f, 0.0f), 0.0f);
}

}  // namespace
}  // namespace engine
