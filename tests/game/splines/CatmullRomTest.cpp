// The curve sampler: sample layout, the Hermite curve with half-difference
// tangents, the nearest-sample tie-break and the fixed error texts.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/debug/DebugDraw.h"
#include "game/CatmullRom.h"
#include "game/NullReferenceError.h"

namespace vesk {
namespace {

using engine::Handle;
using engine::Transform;
using engine::Vector3;

class CatmullRomTest : public ::testing::Test {
 protected:
  // The engine has to exist before Points creates its game objects.
  CatmullRomTest() : engine(std::make_unique<engine::Engine>()) {}

  // Makes one game object per position and returns handles in the same order. The handles do not
  // keep their objects alive, which the test of a destroyed control point relies on.
  std::vector<Handle<Transform>> Points(const std::vector<Vector3>& positions) {
    std::vector<Handle<Transform>> points;
    for (const Vector3& position : positions) {
      engine::GameObject* object = engine::GameObject::Create("Point");
      object->GetTransform().SetPosition(position);
      points.emplace_back(&object->GetTransform());
    }
    return points;
  }

  std::unique_ptr<engine::Engine> engine;
};

// Returns the message of the expected error type, or "(no error)" when the call succeeds. An
// exception of another type is not caught here and fails the test.
template <class Error, class F>
std::string ErrorText(F&& call) {
  try {
    call();
  } catch (const Error& error) {
    return error.what();
  }
  return "(no error)";
}

TEST_F(CatmullRomTest, TwoPointsGiveUnevenSamplesEndingOnTheLastPoint) {
  const auto points = Points({{0, 0, 0}, {0, 0, 10}});
  CatmullRom curve(points, 10, false);
  const auto& samples = curve.GetPoints();
  ASSERT_EQ(samples.size(), 10u);
  // Sample i lies at t = i / 9. Each end tangent is half the difference to its only neighbour, 0.5
  // * 10 = 5. At t = 1/9 the end point adds 10 * 25/729 and the tangents add 5 * 56/729, together
  // 530/729 = 0.727.
  const float expected[] = {0, 0.727f, 1.742f, 2.963f, 4.307f, 5.693f, 7.037f, 8.258f, 9.273f, 10};
  for (std::size_t i = 0; i < samples.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(samples[i].position.z, expected[i], 0.001f);
    EXPECT_EQ(samples[i].position.x, 0.0f);
    EXPECT_NEAR(samples[i].tangent.z, 1.0f, 1e-6f);
    // The normal has length 0.5, not 1, and lies to the left of the direction of travel.
    EXPECT_NEAR(samples[i].normal.x, -0.5f, 1e-6f);
    EXPECT_EQ(samples[i].normal.y, 0.0f);
  }
  EXPECT_EQ(samples.back().position, Vector3(0, 0, 10));
  EXPECT_NEAR(curve.Length(), 10.0f, 1e-4f);
}

TEST_F(CatmullRomTest, InnerSegmentsStepByOneOverResolutionAndTheLastByOneOverResolutionMinusOne) {
  // Evenly spaced points on a line: segment 0 is z = -5t^3 + 10t^2 + 5t,
  // segment 1 is z = 10 + 10t + 5t^2 - 5t^3 (end tangents of the open curve).
  const auto points = Points({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}});
  CatmullRom curve(points, 4, false);
  const auto& samples = curve.GetPoints();
  ASSERT_EQ(samples.size(), 8u);
  auto first = [](float t) { return -5 * t * t * t + 10 * t * t + 5 * t; };
  auto second = [](float t) { return 10 + 10 * t + 5 * t * t - 5 * t * t * t; };
  // Segment 0 stops at 0.75 because its end is the first sample of segment 1. The last segment has
  // no successor, so it steps by 1/3 to reach t = 1 itself.
  const float t0[] = {0, 0.25f, 0.5f, 0.75f};
  const float t1[] = {0, 1.0f / 3, 2.0f / 3, 1};
  for (int j = 0; j < 4; ++j) {
    EXPECT_NEAR(samples[j].position.z, first(t0[j]), 1e-4f) << j;
    EXPECT_NEAR(samples[4 + j].position.z, second(t1[j]), 1e-4f) << j;
  }
}

TEST_F(CatmullRomTest, ClosedLoopsWrapTheirNeighbours) {
  const auto square = Points({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}});
  CatmullRom loop(square, 5, true);
  // A loop of four points has four segments of five samples, one more segment than an open curve.
  // The last one runs back to the first point.
  ASSERT_EQ(loop.GetPoints().size(), 20u);
  EXPECT_EQ(loop.GetPoints().back().position, Vector3(0, 0, 0));
  // Tangent at the first point from the wrapped neighbour (0, 0, 10):
  // 0.5 * ((10, 0, 0) - (0, 0, 10)) points to +x and -z.
  const Vector3 start = loop.GetPoints().front().tangent;
  // The half difference is (5, 0, -5), and scaling it to length 1 gives 0.7071 on each axis.
  EXPECT_NEAR(start.x, 0.70710678f, 1e-5f);
  EXPECT_NEAR(start.z, -0.70710678f, 1e-5f);

  // Two points: both neighbours wrap to the points themselves, so the
  // tangents are zero and the samples bunch toward the ends.
  const auto pair = Points({{0, 0, 0}, {10, 0, 0}});
  CatmullRom shuttle(pair, 3, true);
  const auto& samples = shuttle.GetPoints();
  ASSERT_EQ(samples.size(), 6u);
  // With zero tangents only the blend 3t^2 - 2t^3 is left. The first segment steps by 1/3, so
  // sample 1 is 10 * (9/27 - 2/27), about 2.593.
  EXPECT_NEAR(samples[1].position.x, 10 * (-2.0f / 27 + 3.0f / 9), 1e-4f);
  EXPECT_EQ(samples[3].position, Vector3(10, 0, 0));
  EXPECT_EQ(samples[5].position, Vector3(0, 0, 0));
}

TEST_F(CatmullRomTest, NearestSampleTakesTheEarlierOfEquallyNearOnes) {
  const auto points = Points({{0, 0, 0}, {0, 0, 10}});
  // Resolution 2 leaves just the two end points as samples. The point at 5 is equally far from
  // both, while at 5.01 the distances are 5.01 and 4.99, so the later sample wins.
  CatmullRom curve(points, 2, false);
  EXPECT_EQ(CatmullRom::GetCloserPoint(&curve, {0, 0, 5}).position, Vector3(0, 0, 0));
  EXPECT_EQ(CatmullRom::GetCloserPoint(&curve, {0, 0, 5.01f}).position, Vector3(0, 0, 10));
  // A null curve gives a default point instead of an error.
  EXPECT_EQ(CatmullRom::GetCloserPoint(nullptr, {1, 2, 3}), CatmullRom::CatmullRomPoint{});
}

TEST_F(CatmullRomTest, RejectedCallsRaiseTheFixedTextsAndChangeNothing) {
  const auto one = Points({{0, 0, 0}});
  const auto two = Points({{0, 0, 0}, {0, 0, 10}});
  const std::string tooFew = "Catmull Rom Error: Too few control points or resolution too small";
  EXPECT_EQ(ErrorText<std::invalid_argument>([&] { CatmullRom(one, 10, false); }), tooFew);
  // Both limits are 2. With resolution 1 the last segment's step, 1 / (resolution - 1), would
  // divide by zero.
  EXPECT_EQ(ErrorText<std::invalid_argument>([&] { CatmullRom(two, 1, false); }), tooFew);

  CatmullRom curve(two, 10, false);
  const std::vector<Handle<Transform>> none;
  EXPECT_EQ(ErrorText<std::invalid_argument>([&] { curve.Update(none); }), "Invalid control points");
  // The rejected call also asks for a closed loop, so the checks below prove that neither argument
  // was stored before the error was raised.
  EXPECT_THROW(curve.Update(1, true), std::invalid_argument);
  EXPECT_EQ(curve.Resolution(), 10);
  EXPECT_FALSE(curve.ClosedLoop());
  EXPECT_EQ(curve.GetPoints().size(), 10u);

  // A destroyed control transform is skipped; one point left makes an open
  // curve without samples, which then reports itself uninitialised.
  std::vector<Handle<Transform>> partly = two;
  // DestroyImmediate takes effect at once, so the copied handle is already dead when Update reads
  // it.
  engine::Object::DestroyImmediate(&two[0]->GetGameObject());
  curve.Update(partly);
  EXPECT_EQ(curve.ControlPoints(), std::vector<Vector3>{Vector3(0, 0, 10)});
  // The two messages differ in the case of one letter, so each is compared exactly.
  EXPECT_EQ(ErrorText<NullReferenceError>([&] { curve.GetPoints(); }), "Spline not Initialized!");
  EXPECT_EQ(ErrorText<NullReferenceError>([&] { curve.ValidatePoints(); }), "Spline not initialized!");
  EXPECT_EQ(CatmullRom::GetCloserPoint(&curve, {0, 0, 0}), CatmullRom::CatmullRomPoint{});
}

TEST_F(CatmullRomTest, DegenerateTangentsAndNormalsAreZero) {
  // A vertical tangent has no direction in the ground plane, so there is no side for a normal to
  // point to.
  EXPECT_EQ(CatmullRom::NormalFromTangent({0, 1, 0}), Vector3::zero);
  // Equal end points and zero tangents leave nothing to scale to length 1, so the result must be
  // zero and not a division by zero.
  EXPECT_EQ(CatmullRom::CalculateTangent({1, 1, 1}, {1, 1, 1}, {}, {}, 0.5f), Vector3::zero);
  // Travelling along +x, the normal is on the left: +z in a y-up, left-handed world.
  EXPECT_EQ(CatmullRom::NormalFromTangent({2, 0, 0}), Vector3(0, 0, 0.5f));
}

TEST_F(CatmullRomTest, GizmoDrawingClosesTheLoopAndExtrudesNormals) {
  // The recorded lines are shared by the whole process, so they are cleared here and again at the
  // end to keep tests apart.
  DebugDraw::Reset();
  const auto square = Points({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}});
  CatmullRom loop(square, 2, true);
  loop.DrawSpline(engine::Color(0, 1, 0, 1), true);
  // Taking the lines also empties the store, so the second take below holds only the normals.
  const std::vector<DebugDraw::Line> lines = DebugDraw::TakeGizmos();
  ASSERT_EQ(lines.size(), 8u);  // 7 between samples and the closing one
  EXPECT_EQ(lines.back().start, loop.GetPoints().back().position);
  EXPECT_EQ(lines.back().end, loop.GetPoints().front().position);
  EXPECT_EQ(lines.back().color, engine::Color(0, 1, 0, 1));

  loop.DrawNormals(2.0f, engine::Color(0, 0, 1, 1), true);
  const std::vector<DebugDraw::Line> normals = DebugDraw::TakeGizmos();
  ASSERT_EQ(normals.size(), 8u);
  const CatmullRom::CatmullRomPoint& first = loop.GetPoints().front();
  EXPECT_EQ(normals.front().end, first.position + first.normal * 2.0f);
  DebugDraw::Reset();
}

}  // namespace
}  // namespace vesk
