/*
 * Runs the move and rotate tweens on physics bodies in a stepped engine and reads the bodies'
 * poses back. The tweens belong to the manager attached to that engine, so advancing it with Step
 * also advances them. The first test checks end values, the second that a tween can be found by
 * its body and stops when it is killed or the body is destroyed.
 */
#include "engine/core/Object.h"
#include "engine/physics/RigidbodyTweens.h"
#include "engine/tween/EngineTweens.h"
#include "engine/tween/TweenManager.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

using RigidbodyTweensTest = PhysicsTest;

TEST_F(RigidbodyTweensTest, ShortcutsReachTheirEndValues) {
  TweenManager& tweens = EngineTweens::Of(*engine);
  Rigidbody* mover = Ball("mover", Vector3(0, 0, 5), 0.5f, false);
  Rigidbody* turner = Ball("turner", Vector3(10, 0, 0), 0.5f, false);
  Rigidbody* planar = Ball("planar", Vector3(-10, 0, 7), 0.5f, false);
  RigidbodyTweens::Move(tweens, *mover, Vector3(1, 2, 3), 0.5f);
  RigidbodyTweens::Rotate(tweens, *turner, Vector3(0, 90, 0), 0.5f);
  RigidbodyTweens::Move2D(tweens, *planar, Vector2(4, 5), 0.5f);
  RigidbodyTweens::Rotate2D(tweens, *planar, 45.0f, 0.5f);
  Step(30);
  const Vector3 p = mover->Position();
  EXPECT_NEAR((p - Vector3(1, 2, 3)).magnitude(), 0.0f, 1e-4f);
  EXPECT_GT(Quaternion::Dot(turner->GetTransform().Rotation(), Quaternion::Euler(0, 90, 0)), 0.9999f);
  EXPECT_NEAR(planar->Position().x, 4.0f, 1e-4f);
  EXPECT_NEAR(planar->Position().y, 5.0f, 1e-4f);
  // Planar starts at z = 7, and the 2D move has to leave that depth alone while a second tween
  // turns the same body.
  EXPECT_NEAR(planar->Position().z, 7.0f, 1e-4f);
  EXPECT_NEAR(planar->Rotation().eulerAngles().z, 45.0f, 1e-2f);
}

TEST_F(RigidbodyTweensTest, TweensAreKeyedByTheBodyAndStopWithIt) {
  TweenManager& tweens = EngineTweens::Of(*engine);
  Rigidbody* body = Ball("body", Vector3::zero, 0.5f, false);
  RigidbodyTweens::Move(tweens, *body, Vector3(10, 0, 0), 1.0f);
  Step(5);
  EXPECT_EQ(tweens.KillTarget(body), 1);
  // Read after the kill, so the five further steps must add nothing to it.
  const float x = body->Position().x;
  Step(5);
  EXPECT_FLOAT_EQ(body->Position().x, x);
  RigidbodyTweens::Move(tweens, *body, Vector3(10, 0, 0), 1.0f);
  Object::Destroy(&body->GetGameObject());
  Step(60);  // no write to the destroyed body
}

}  // namespace
}  // namespace engine::testing
