#pragma once
// Starts every test from an empty DebugDraw in a development build and
// compares recorded lines with a tolerance.

#include <gtest/gtest.h>

#include "engine/math/Vector3.h"
#include "framework/debug/DebugDraw.h"

namespace vesk::testing {

inline void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class DebugLinesFixture : public ::testing::Test {
 protected:
  DebugLinesFixture() { DebugDraw::Reset(); DebugDraw::SetDebugBuild(true); }
  ~DebugLinesFixture() override { DebugDraw::Reset(); }
};

}  // namespace vesk::testing
