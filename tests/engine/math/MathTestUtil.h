/*
 * Provides vector and rotation comparisons that return a gtest AssertionResult, so a failed
 * EXPECT_TRUE prints the values involved and not just false. The functions are inline because
 * several test sources can include this header.
 */
#pragma once
// Comparisons with a tolerance for the math suites.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::testing {

inline ::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  // The tolerance applies to each axis separately and includes the limit itself. Written as
  // "within" tests joined by and, the check also fails for a NaN component, as comparisons with
  // NaN are false.
  if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
      std::fabs(actual.z - expected.z) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within "
                                       << tolerance << " of (" << expected.x << ", " << expected.y << ", "
                                       << expected.z << ")";
}

// Same rotation (q or -q) within `degrees`, measured in double precision so
// the tolerance is not limited by Quaternion::Angle's own cut-off.
inline ::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                               double degrees = 0.05) {
  // The dot product of two unit quaternions is the cosine of half the angle between the rotations.
  // Identity against 90 degrees about y gives 0.7071, whose acos is 45 degrees, doubled to 90.
  const double dot = double(actual.x) * expected.x + double(actual.y) * expected.y +
                     double(actual.z) * expected.z + double(actual.w) * expected.w;
  const double na = std::sqrt(double(actual.x) * actual.x + double(actual.y) * actual.y +
                              double(actual.z) * actual.z + double(actual.w) * actual.w);
  const double ne = std::sqrt(double(expected.x) * expected.x + double(expected.y) * expected.y +
                              double(expected.z) * expected.z + double(expected.w) * expected.w);
  // The absolute value makes q and -q equal, and dividing by both lengths lets inputs be slightly
  // off unit length. Rounding can push the ratio just above 1, where acos would return NaN, hence
  // the cap.
  const double angle = 2.0 * std::acos(std::fmin(1.0, std::fabs(dot) / (na * ne))) * 180.0 / 3.14159265358979;
  if (angle <= degrees) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w
                                       << ") is " << angle << " degrees from (" << expected.x << ", " << expected.y
                                       << ", " << expected.z << ", " << expected.w << ")";
}

}  // namespace engine::testing
