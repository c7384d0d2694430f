/*
 * Checks that the physics debug lines trace a box's edges and mark where a resting ball touches
 * it.
 */
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

using PhysicsDebugViewTest = PhysicsTest;

TEST_F(PhysicsDebugViewTest, LinesOutlineCollidersAndShowContacts) {
  Box("crate", Vector3(3, 1, 0), Vector3(2, 2, 2));
  std::vector<DebugLine> lines = Physics::DebugLines();
  ASSERT_GE(lines.size(), 12u);
  for (const DebugLine& line : lines) {
    for (const Vector3& end : {line.from, line.to}) {
      // Each end must be a corner, so it lies one half size from the centre (3, 1, 0) on all three
      // axes; 12 lines cover the box's edges.
      EXPECT_NEAR(std::fabs(end.x - 3), 1.0f, 1e-3f);
      EXPECT_NEAR(std::fabs(end.y - 1), 1.0f, 1e-3f);
      EXPECT_NEAR(std::fabs(end.z), 1.0f, 1e-3f);
    }
  }
  // A body resting on the crate adds contact lines above its top face.
  Ball("ball", Vector3(3, 3, 0));
  Step(50);
  lines = Physics::DebugLines();
  bool contact = false;
  for (const DebugLine& line : lines) {
    contact |= std::fabs(line.from.y - 2.0f) < 0.02f && line.to.y > line.from.y + 0.05f;
  }
  EXPECT_TRUE(contact);
}

}  // namespace
}  // namespace engine::testing
