#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "MovementFixture.h"
#include "characters/movement/BaseMoveAbility.h"
#include "characters/movement/BaseProgressionAbility.h"
#include "characters/movement/BaseSplineAbility.h"
#include "characters/movement/SplinePath.h"
#include "engine/math/Quaternion.h"
#include "game/GameInstance.h"
#include "game/Spline.h"
#include "variables/VeskFloat.h"

namespace vesk::testing {
namespace {

using engine::Quaternion;
using engine::Vector3;

// A path of fixed samples ending at a control transform.
class TestPath : public engine::Behaviour, public SplinePath {
 public:
  std::vector<Vector3> samples;
  engine::Handle<engine::Transform> last;
  float progression = -1;

  Sample GetCloserPoint(const Vector3& position) const override {
    Sample nearest;
    float best = std::numeric_limits<float>::infinity();
    for (const Vector3& sample : samples) {
      const float distance = Vector3::Distance(sample, position);
      if (distance < best) {
        best = distance;
        nearest.position = sample;
      }
    }
    return nearest;
  }
  bool IsLastPoint(const Sample& sample) const override {
    return !samples.empty() && sample.position == samples.back();
  }
  engine::Transform* GetLastPoint() const override { return last.Get(); }
  float GetSplineProgression(const Vector3&) const override { return progression; }
};

// Points a path handle at the double: the handle's id is all the abilities
// read, and they reach the operations through SplinePath::Of.
template <class Path>
void PointAt(engine::Handle<Path>& handle, const TestPath& path) {
  handle.SetId(static_cast<const engine::Object&>(path).Id());
}

class SplineAbilityTest : public MovementFixture {
 protected:
  SplineAbilityTest() {
    engine::GameObject* pathObject = engine::GameObject::Create("Path");
    path = pathObject->AddComponent<TestPath>();
    engine::GameObject* end = engine::GameObject::Create("End");
    end->GetTransform().SetPosition({0, 0, 10});
    path->last = &end->GetTransform();
    path->samples = {{0, 0, 0}, {0, 0, 5}, {3, 0, 10}, {0, 0, 10}};
  }

  // A runner starting at `start` (its lane offset is start.x) with a move
  // ability that only applies the offset, then placed at `position`.
  BaseSplineAbility& Setup(const Vector3& start, const Vector3& position, bool withMove = true) {
    runner = MakeCharacter("Runner", start);
    if (withMove) move = runner.object->AddComponent<BaseMoveAbility>();
    auto* ability = runner.object->AddComponent<BaseSplineAbility>();
    ability->splineRotationLerp = 1;
    Step();
    runner.object->GetTransform().SetPosition(position);
    PointAt(ability->spline, *path);
    return *ability;
  }

  TestPath* path = nullptr;
  Character runner;
  BaseMoveAbility* move = nullptr;
};

TEST_F(SplineAbilityTest, SteersTowardTheNearestSampleKeepingTheLane) {
  BaseSplineAbility& ability = Setup({1, 0, 0}, {3, 0, 9});
  EXPECT_EQ(ability.GetSplineInitialPosition(), Vector3(1, 0, 0));
  move->movementOffset = {0, 0, 2};
  runner.body->SetAngularVelocity({0, 3, 0});
  Step();
  // Probe (2, 0, 10) is nearest the sample (3, 0, 10); the lane target is
  // (4, 0, 10): 45 degrees to the right in the horizontal plane.
  EXPECT_NEAR(runner.object->GetTransform().EulerAngles().y, 45, 0.5);
  EXPECT_EQ(move->movementOffset, Vector3(0, 0, 2));  // untouched before the end
  EXPECT_TRUE(ability.spline.Exists());
}

TEST_F(SplineAbilityTest, AtTheEndSlidesIntoTheLaneThenLeavesThePath) {
  BaseSplineAbility& ability = Setup({0, 0, 0}, {0.5f, 0, 11});
  Step();
  // 0.5 right of the lane with factor 10: 5 toward it.
  EXPECT_NEAR(move->movementOffset.x, -5, 1e-3);
  Step(3);
  EXPECT_GT(move->movementOffset.x, -5);  // shrinking as it closes in
  EXPECT_LT(runner.object->GetTransform().Position().x, 0.5f);
  for (int i = 0; i < 100 && ability.spline.Exists(); ++i) Step();
  EXPECT_FALSE(ability.spline.Exists());
  EXPECT_EQ(move->movementOffset, Vector3());
  EXPECT_LT(std::abs(runner.object->GetTransform().Position().x), 0.02f);
}

TEST_F(SplineAbilityTest, AtTheEndTurnsToTheLastPointBeforeLeaving) {
  path->last->SetRotation(Quaternion::Euler(0, 30, 0));
  BaseSplineAbility& ability = Setup({0, 0, 0}, {0, 0, 11});
  ability.splineRotationLerp = 0.5f;
  Step();
  // Not aligned yet: half way there and still on the path.
  EXPECT_NEAR(runner.object->GetTransform().EulerAngles().y, 15, 0.1);
  EXPECT_TRUE(ability.spline.Exists());
  for (int i = 0; i < 100 && ability.spline.Exists(); ++i) Step();
  EXPECT_FALSE(ability.spline.Exists());
  EXPECT_EQ(runner.object->GetTransform().Rotation(), Quaternion::Euler(0, 30, 0));
}

TEST_F(SplineAbilityTest, EndPointAheadOrMissingAndIdleStates) {
  BaseSplineAbility& ability = Setup({0, 0, 0}, {0.5f, 0, 9.5f});
  move->movementOffset = {0, 0, 1};
  Step();
  // The last sample is nearest but the end is still ahead: nothing changes.
  EXPECT_EQ(move->movementOffset, Vector3(0, 0, 1));
  EXPECT_TRUE(ability.spline.Exists());

  // Not playing: the offset is cleared and the path kept.
  SetPlaying(false);
  Step();
  EXPECT_EQ(move->movementOffset, Vector3());
  EXPECT_TRUE(ability.spline.Exists());

  // A path without a last control point is left at its end.
  SetPlaying(true);
  engine::Object::DestroyImmediate(&path->last->GetGameObject());
  move->movementOffset = {0, 0, 1};
  Step();
  EXPECT_FALSE(ability.spline.Exists());
  EXPECT_EQ(move->movementOffset, Vector3());
}

TEST_F(SplineAbilityTest, WithoutMoveAbilityWarnsButStillTurns) {
  Setup({0, 0, 0}, {2, 0, 9}, false);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No BaseMoveAbility found"));
  Step();
  EXPECT_GT(runner.object->GetTransform().EulerAngles().y, 10);
}

TEST_F(SplineAbilityTest, ProgressAlongTheLevelPathEasesByTwoPercent) {
  path->progression = 0.5f;
  PointAt(data->gameInstance->levelSpline, *path);
  runner = MakeCharacter("Runner");
  auto* progress = runner.object->AddComponent<BaseProgressionAbility>();
  auto* variable = Make<VeskFloat>("progression");
  progress->progression = variable;
  Step();
  EXPECT_FLOAT_EQ(variable->value(), 0.01f);
  Step();
  EXPECT_FLOAT_EQ(variable->value(), 0.01f + 0.49f * 0.02f);
}

TEST_F(SplineAbilityTest, TheLevelsOwnSplineServesAsThePath) {
  // A straight spline from z = 0 to z = 10 through z = 5: the runner at
  // z = 5 is half way along it.
  engine::GameObject* splineObject = engine::GameObject::Create("Level Spline");
  for (float z : {5.0f, 10.0f}) {
    engine::GameObject* point = engine::GameObject::Create("Point");
    point->GetTransform().SetParent(&splineObject->GetTransform());
    point->GetTransform().SetPosition({0, 0, z});
  }
  auto* spline = splineObject->AddComponent<Spline>();
  Step();
  ASSERT_NE(SplinePath::Of(engine::Handle<Spline>(spline)), nullptr);

  data->gameInstance->levelSpline = spline;
  runner = MakeCharacter("Runner", {0, 0, 5});
  auto* progress = runner.object->AddComponent<BaseProgressionAbility>();
  auto* variable = Make<VeskFloat>("progression");
  progress->progression = variable;
  Step();
  EXPECT_NEAR(variable->value(), 0.5f * 0.02f, 1e-4);
}

}  // namespace
}  // namespace vesk::testing
