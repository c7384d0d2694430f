/*
 * Drives the tween shortcuts for cameras, lights, materials and sprites through the engine's own
 * tween manager and reads the results back from the targets. Nothing moves until Step advances the
 * manual clock, by 0.1 s a frame. Tests therefore count frames against a tween's duration, or
 * finish tweens at once by killing them with completion.
 */
#include "engine/rendering/RenderingTweens.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Graphics.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Shader.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/rendering/Texture2D.h"
#include "engine/tween/EngineTweens.h"
#include "engine/tween/EaseKind.h"
#include "RenderingTestFixture.h"

namespace engine {
namespace {

using RenderingTweensTest = testing::RenderingTest;

TEST_F(RenderingTweensTest, CameraShortcutsReachTheirEndValues) {
  // The pixel rect depends on the screen size: a full-screen camera starts at 1000 x 500, so a 500
  // x 250 target is the normalized rect 0.5 x 0.5 checked below.
  Graphics::Current().SetScreenSize(1000, 500);
  auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
  TweenManager& tweens = EngineTweens::Of(*engine);
  RenderingTweens::CameraFieldOfView(tweens, *camera, 90.0f, 1.0f).SetEase(EaseKind::Linear);
  RenderingTweens::CameraOrthoSize(tweens, *camera, 10.0f, 1.0f).SetEase(EaseKind::Linear);
  RenderingTweens::CameraBackgroundColor(tweens, *camera, Color::red, 1.0f).SetEase(EaseKind::Linear);
  RenderingTweens::CameraPixelRect(tweens, *camera, Rect(0, 0, 500, 250), 1.0f).SetEase(EaseKind::Linear);
  // Five frames are 0.5 s, half of each tween. With linear easing the field of view is midway from
  // 60 to 90, and the width midway from 1000 to 500.
  Step(5);
  EXPECT_NEAR(camera->FieldOfView(), 75.0f, 0.01f);
  EXPECT_NEAR(camera->PixelRect().width, 750.0f, 0.1f);
  // One frame more than needed, so that rounding in the summed 0.1 s steps cannot leave a tween
  // just short of its end.
  Step(6);
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 90.0f);
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), 10.0f);
  EXPECT_EQ(camera->BackgroundColor(), Color::red);
  EXPECT_EQ(camera->GetRect(), Rect(0, 0, 0.5f, 0.5f));

  RenderingTweens::CameraAspect(tweens, *camera, 1.0f, 1.0f);
  RenderingTweens::CameraRect(tweens, *camera, Rect(0.5f, 0.5f, 0.5f, 0.5f), 1.0f);
  EXPECT_TRUE(tweens.IsTweeningTarget(camera));
  // No frame has run since these two started. Passing true makes the kill jump them to their end
  // values, and the result counts the tweens killed.
  EXPECT_EQ(tweens.KillTarget(camera, true), 2);
  EXPECT_FLOAT_EQ(camera->Aspect(), 1.0f);
  EXPECT_EQ(camera->GetRect(), Rect(0.5f, 0.5f, 0.5f, 0.5f));
}

TEST_F(RenderingTweensTest, LightAndMaterialShortcuts) {
  auto* light = GameObject::Create("Sun")->AddComponent<Light>();
  auto* material = Object::Create<Material>(Shader::Find("Engine/Standard"));
  TweenManager& tweens = EngineTweens::Of(*engine);
  RenderingTweens::LightIntensity(tweens, *light, 3.0f, 0.5f);
  RenderingTweens::LightColor(tweens, *light, Color::blue, 0.5f);
  RenderingTweens::MaterialColor(tweens, *material, Color::green, 0.5f);
  // Without a property name the colour goes to _BaseColor, as checked below. The three material
  // tweens use different properties, so they can run together without overwriting one another.
  RenderingTweens::MaterialColor(tweens, *material, Color::yellow, "_EmissionColor", 0.5f);
  RenderingTweens::MaterialAlpha(tweens, *material, 0.25f, "_Color", 0.5f);
  Step(6);
  EXPECT_FLOAT_EQ(light->Intensity(), 3.0f);
  EXPECT_EQ(light->GetColor(), Color::blue);
  // Started after the colour tween has ended, so it fades a settled blue and only alpha changes.
  RenderingTweens::LightAlpha(tweens, *light, 0.0f, 0.5f);
  Step(6);
  EXPECT_EQ(light->GetColor(), Color(0, 0, 1, 0));
  EXPECT_EQ(material->GetColor("_BaseColor"), Color::green);
  EXPECT_EQ(material->GetColor("_EmissionColor"), Color::yellow);
  EXPECT_EQ(material->GetColor("_Color"), Color(1, 1, 1, 0.25f));
}

TEST_F(RenderingTweensTest, SpriteRendererColourAndAlphaAndBounds) {
  auto* renderer = GameObject::Create("Badge")->AddComponent<SpriteRenderer>();
  TweenManager& tweens = EngineTweens::Of(*engine);
  RenderingTweens::SpriteColor(tweens, *renderer, Color(1, 0, 0, 0.5f), 0.5f);
  Step(6);
  EXPECT_EQ(renderer->GetColor(), Color(1, 0, 0, 0.5f));
  RenderingTweens::SpriteAlpha(tweens, *renderer, 0.0f, 0.5f);
  Step(6);
  EXPECT_EQ(renderer->GetColor(), Color(1, 0, 0, 0)) << "the alpha tween keeps the colour";

  // A 200 x 100 pixel sprite at 100 pixels a unit, pivot at its bottom-left.
  auto* texture = Object::Create<Texture2D>(200, 100);
  // 200 x 100 pixels become 2 x 1 units. With the pivot at the corner, the centre lies (1, 0.5)
  // from the position, giving x = 10 + 1 = 11; the extents are half the size.
  renderer->SetSprite(Object::Create<Sprite>(texture, Rect(0, 0, 200, 100), Vector2(0, 0), 100.0f));
  renderer->GetTransform().SetPosition({10, 0, 0});
  const Bounds bounds = renderer->GetBounds();
  EXPECT_EQ(bounds.center, Vector3(11.0f, 0.5f, 0.0f));
  EXPECT_EQ(bounds.extents, Vector3(1.0f, 0.5f, 0.0f));
}

TEST_F(RenderingTweensTest, TweensOfADestroyedTargetStopSilently) {
  auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
  auto* material = Object::Create<Material>(Shader::Find("Engine/Unlit"));
  TweenManager& tweens = EngineTweens::Of(*engine);
  RenderingTweens::CameraFieldOfView(tweens, *camera, 20.0f, 1.0f);
  RenderingTweens::MaterialAlpha(tweens, *material, 0.0f, 1.0f);
  // One frame first, so the tweens are already running when their targets go. The twelve frames
  // after it last beyond the 1 s duration, and none may log an error.
  Step();
  Object::Destroy(&camera->GetGameObject());
  Object::Destroy(material);
  Step(12);
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
  EXPECT_EQ(tweens.TotalCount(), 0);
}

}  // namespace
}  // namespace engine
