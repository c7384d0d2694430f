/*
 * Checks how a camera maps between world, viewport and screen space, how it derives its pixel
 * area, and how it culls bounds and is chosen as the main camera. The fixture fixes the screen at
 * 1920 x 1080, so the centre is (960, 540) and expected pixels can be worked out by hand. Some
 * tests compare the camera's own projection with a second route through its view and projection
 * matrices, so the two must agree on handedness, viewport and depth.
 */
#include "engine/rendering/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"
#include "engine/rendering/Graphics.h"
#include "engine/rendering/RenderTexture.h"
#include "RenderingTestFixture.h"

namespace engine {
namespace {

using testing::RenderingTest;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-2f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public RenderingTest {
 protected:
  // The camera stays untagged, which the main-camera test relies on, and keeps its default
  // transform, looking along +z.
  CameraTest() {
    Graphics::Current().SetScreenSize(1920, 1080);
    camera = GameObject::Create("Camera")->AddComponent<Camera>();
  }
  // The screen point through the matrices, as a presenter would compute it.
  Vector3 ThroughMatrices(const Vector3& world) const {
    const Vector4 view = camera->WorldToCameraMatrix() * Vector4(world.x, world.y, world.z, 1.0f);
    const Vector4 clip = camera->ProjectionMatrix() * view;
    // After the division by w the visible range is -1 to 1; adding 1 and halving turns it into a
    // share of this rectangle, so 0 lands in its middle, x = 960 on the full screen.
    const Rect pixels = camera->PixelRect();
    // The view space looks down -z: the depth in front is -view.z.
    return {pixels.x + (clip.x / clip.w + 1.0f) * 0.5f * pixels.width,
            pixels.y + (clip.y / clip.w + 1.0f) * 0.5f * pixels.height, -view.z};
  }
  Camera* camera = nullptr;
};

TEST_F(CameraTest, ProjectsWithTheEnginesHandedness) {
  struct Case {
    const char* what;
    Vector3 cameraEuler;
    Vector3 world;
    bool right;  // lands right of the centre
    bool up;     // lands above the centre
  };
  const Case cases[] = {
      {"+x is right when looking along +z", {0, 0, 0}, {1, 0, 10}, true, false},
      {"+y is up", {0, 0, 0}, {0, 1, 10}, false, true},
      {"yaw +90 looks along +x; -z is then right", {0, 90, 0}, {10, 0, -1}, true, false},
      {"pitch +30 looks down, so the horizon is above the centre", {30, 0, 0}, {0, 0, 10}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    camera->GetTransform().SetEulerAngles(c.cameraEuler);
    const Vector3 screen = camera->WorldToScreenPoint(c.world);
    // Half a pixel of slack keeps a point on the centre line from counting as right or up through
    // rounding. With the 60 degree view, (1, 0, 10) lands about 94 pixels right of 960.
    EXPECT_EQ(screen.x > 960.5f, c.right);
    EXPECT_EQ(screen.y > 540.5f, c.up);
    EXPECT_GT(screen.z, 0.0f);
    ExpectNear(screen, ThroughMatrices(c.world));
  }
}

TEST_F(CameraTest, ScreenPointsCarryTheDepthInFrontOfTheCamera) {
  camera->GetTransform().SetPosition({1, 2, 3});
  // Depth is counted from the camera: z 13 less the camera's 3 gives 10, and z -7 gives -10, so a
  // negative depth marks a point behind it.
  ExpectNear(camera->WorldToScreenPoint({1, 2, 13}), {960, 540, 10});
  EXPECT_LT(camera->WorldToScreenPoint({1, 2, -7}).z, 0.0f);

  // Field of view 60: the top edge at depth d is d * tan(30 deg) above the axis.
  const float top = 10.0f * std::tan(30.0f * 3.14159265f / 180.0f);
  ExpectNear(camera->WorldToScreenPoint({1, 2 + top, 13}), {960, 1080, 10});
}

TEST_F(CameraTest, ScreenToWorldInvertsWorldToScreen) {
  struct Case {
    const char* what;
    bool orthographic;
    Rect viewport;
  };
  const Case cases[] = {
      {"perspective, full screen", false, {0, 0, 1, 1}},
      {"perspective, right half", false, {0.5f, 0, 0.5f, 1}},
      {"orthographic, lower band", true, {0, 0.25f, 1, 0.5f}},
  };
  camera->GetTransform().SetPosition({-2, 1, 4});
  camera->GetTransform().SetEulerAngles({10, 35, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    camera->SetOrthographic(c.orthographic);
    camera->SetRect(c.viewport);
    for (const Vector3 world : {Vector3{0, 0, 10}, Vector3{3, -2, 8}, Vector3{-1, 4, 20}}) {
      // The depth in screen.z has to go back in with x and y, since in perspective a pixel without
      // a depth stands for a whole ray.
      const Vector3 screen = camera->WorldToScreenPoint(world);
      ExpectNear(camera->ScreenToWorldPoint(screen), world);
      ExpectNear(screen, ThroughMatrices(world));
      ExpectNear(camera->ViewportToScreenPoint(camera->WorldToViewportPoint(world)), screen);
    }
  }
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(5);
  ExpectNear(camera->WorldToScreenPoint({0, 5, 1}), {960, 1080, 1});
  // Half the width is the size times the aspect, 5 * 1920 / 1080 or about 8.89, which reaches the
  // right edge.
  ExpectNear(camera->WorldToScreenPoint({5.0f * 1920 / 1080, 0, 1}), {1920, 540, 1});
}

TEST_F(CameraTest, PixelRectFollowsTheViewportAndTheTarget) {
  camera->SetRect({0.5f, 0, 0.5f, 1});
  EXPECT_EQ(camera->PixelRect(), Rect(960, 0, 960, 1080));
  EXPECT_FLOAT_EQ(camera->Aspect(), 960.0f / 1080.0f);

  // Setting pixels stores shares of the current target: 480 / 1920 and 270 / 1080 are both 0.25.
  camera->SetPixelRect({0, 0, 480, 270});
  EXPECT_EQ(camera->PixelRect(), Rect(0, 0, 480, 270));
  EXPECT_EQ(camera->GetRect(), Rect(0, 0, 0.25f, 0.25f));

  auto* texture = Object::Create<RenderTexture>(256, 128);
  camera->SetTargetTexture(texture);
  // The stored shares outlive the change of target, so the pixels follow the texture: 256 * 0.25 =
  // 64 and 128 * 0.25 = 32.
  EXPECT_EQ(camera->PixelWidth(), 64);
  EXPECT_EQ(camera->PixelHeight(), 32);

  camera->SetAspect(3.0f);
  EXPECT_FLOAT_EQ(camera->Aspect(), 3.0f);
  // The fixed aspect gives way to the pixel area's own, 64 / 32 = 2.
  camera->ResetAspect();
  EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
}

TEST_F(CameraTest, CopiesKeepTheCameraSettings) {
  auto* texture = Object::Create<RenderTexture>(64, 64);
  camera->SetRect({0.25f, 0, 0.5f, 1});
  camera->SetFieldOfView(35);
  camera->SetClearFlags(CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(Color::magenta);
  camera->SetAspect(1.5f);
  camera->SetTargetTexture(texture);
  auto* copy = GameObject::Instantiate(*camera);
  EXPECT_EQ(copy->GetRect(), Rect(0.25f, 0, 0.5f, 1));
  EXPECT_FLOAT_EQ(copy->FieldOfView(), 35);
  EXPECT_EQ(copy->ClearFlags(), CameraClearFlags::SolidColor);
  EXPECT_EQ(copy->BackgroundColor(), Color::magenta);
  EXPECT_FLOAT_EQ(copy->Aspect(), 1.5f);
  EXPECT_EQ(copy->TargetTexture(), texture);
}

TEST_F(CameraTest, FrustumTestAgainstBounds) {
  camera->SetFarClipPlane(100);
  struct Case {
    const char* what;
    Bounds bounds;
    bool visible;
  };
  // At depth 10 the view reaches 10 * tan(30 deg) * 16 / 9, about 10.26, to either side. The
  // straddling box has its centre at -10.5, beyond that edge, yet must count as visible because
  // part of it reaches inside.
  const Case cases[] = {
      {"ahead", {{0, 0, 10}, {1, 1, 1}}, true},
      {"behind", {{0, 0, -10}, {1, 1, 1}}, false},
      {"far to the right", {{50, 0, 10}, {1, 1, 1}}, false},
      {"straddling the left edge", {{-10.5f, 0, 10}, {2, 1, 1}}, true},
      {"past the far plane", {{0, 0, 150}, {1, 1, 1}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(camera->IsVisible(c.bounds), c.visible);
  }
}

TEST_F(CameraTest, MainCameraIsTheFirstEnabledOneTaggedMainCamera) {
  EXPECT_EQ(Camera::Main(), nullptr) << "untagged";

  auto* tagged = GameObject::Create("Tagged")->AddComponent<Camera>();
  tagged->GetGameObject().SetTag(Camera::kMainCameraTag);
  tagged->SetDepth(5);
  EXPECT_EQ(Camera::Main(), tagged);

  auto* deeper = GameObject::Create("Deeper")->AddComponent<Camera>();
  deeper->GetGameObject().SetTag(Camera::kMainCameraTag);
  deeper->SetDepth(-1);
  EXPECT_EQ(Camera::Main(), deeper) << "lower depth first";

  deeper->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), tagged);
  tagged->GetGameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);

  // Once enabled, this camera would be the main one again, so the null below comes from its
  // destruction, which the step completes.
  deeper->SetEnabled(true);
  Object::Destroy(&deeper->GetGameObject());
  Step();
  EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace engine
