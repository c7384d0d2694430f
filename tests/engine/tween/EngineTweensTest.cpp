/*
 * Runs tweens inside a real Engine, where StepFrame moves the clock instead of direct calls to the
 * manager. The tests check which frame phase advances which update kind, where tweens fall
 * relative to LateUpdate hooks, and how TransformTweens and TweenAnimation follow the life of
 * their game object. The fixture owns one engine per test, and the manager is fetched from that
 * engine through Tweens().
 */
#include "engine/tween/EngineTweens.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenAnimation.h"

namespace engine {
namespace {

// A fresh engine context with a manual clock per test.
class EngineTweensTest : public ::testing::Test {
 protected:
  EngineTweensTest() {
    // The console is switched off before the engine exists and back on only after it is gone, so
    // output from its startup and teardown stays off the console as well.
    Log::SetConsoleEnabled(false);
    engine = std::make_unique<Engine>();
  }
  ~EngineTweensTest() override {
    // Reset by hand because members are destroyed only after this body, which would be after the
    // console is back on.
    engine.reset();
    Log::SetConsoleEnabled(true);
  }
  void Step(int frames, double seconds = 0.1) {
    for (int i = 0; i < frames; ++i) engine->StepFrame(seconds);
  }
  TweenManager& Tweens() { return EngineTweens::Of(*engine); }

  // Declared before engine, so it is constructed first and destroyed last.
  LogCapture log;
  std::unique_ptr<Engine> engine;
};

TEST_F(EngineTweensTest, FramePhasesAdvanceEachUpdateKindOnItsClock) {
  float normal = 0.0f, late = 0.0f, fixed = 0.0f, manual = 0.0f, unscaled = 0.0f;
  // Runs from 0 to 10 in 10 s, so the value equals the seconds that have passed on the tween's
  // clock. The returned handle lets the caller choose another update kind.
  auto linear = [&](float& v) {
    return Tweens().Virtual(0.0f, 10.0f, 10.0f, [&v](float x) { v = x; }).SetEase(EaseKind::Linear);
  };
  linear(normal);
  linear(late).SetUpdate(UpdateKind::Late);
  linear(fixed).SetUpdate(UpdateKind::Fixed);
  linear(manual).SetUpdate(UpdateKind::Manual);
  linear(unscaled).SetUpdate(true);
  Step(10);  // 1 s
  EXPECT_NEAR(normal, 1.0f, 1e-4f);
  EXPECT_NEAR(late, 1.0f, 1e-4f);
  EXPECT_NEAR(fixed, 1.0f, 1e-3f);
  EXPECT_FLOAT_EQ(manual, 0.0f);
  // Frames left the manual tween at 0; this explicit call is what moves it, by its own 0.5 s.
  Tweens().ManualUpdate(0.5f, 0.5f);
  EXPECT_NEAR(manual, 0.5f, 1e-5f);

  engine->GetTime().SetTimeScale(0.0);  // scaled tweens stand still, unscaled ones go on
  Step(10);
  EXPECT_NEAR(normal, 1.0f, 1e-4f);
  EXPECT_NEAR(late, 1.0f, 1e-4f);
  EXPECT_NEAR(unscaled, 2.0f, 1e-4f);
}

// Reads in its late-update hook the values tweened by normal and late tweens.
class LateReader : public Behaviour {
 public:
  float* normal = nullptr;
  float* late = nullptr;
  std::vector<std::string> seen;

 protected:
  // Dereferences both pointers, so they must be set before the first frame is stepped.
  void LateUpdate() override { seen.push_back(std::to_string(*normal) + "/" + std::to_string(*late)); }
};

TEST_F(EngineTweensTest, NormalTweensRunBeforeAndLateTweensAfterTheLateHooks) {
  float normal = 0.0f, late = 0.0f;
  Tweens().Virtual(0.0f, 1.0f, 1.0f, [&](float x) { normal = x; }).SetEase(EaseKind::Linear);
  Tweens().Virtual(0.0f, 1.0f, 1.0f, [&](float x) { late = x; }).SetEase(EaseKind::Linear).SetUpdate(UpdateKind::Late);
  auto* reader = GameObject::Create("reader")->AddComponent<LateReader>();
  reader->normal = &normal;
  reader->late = &late;
  Step(2, 0.25);
  // In the first frame the hook already sees the normal tween's 0.25 but still 0 for the late one.
  // The late value therefore trails by one frame: 0.25 shows up in the second entry.
  EXPECT_EQ(reader->seen, (std::vector<std::string>{"0.250000/0.000000", "0.500000/0.250000"}));
}

TEST_F(EngineTweensTest, TransformShortcutsDriveTheTransformAndStopWhenItIsDestroyed) {
  GameObject* parent = GameObject::Create("parent");
  parent->GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
  GameObject* object = GameObject::Create("object");
  Transform& t = object->GetTransform();
  // The parent sits at x = 10 and the child keeps its local values, so the world target (10, 5, 0)
  // below must come out as local (0, 5, 0).
  t.SetParent(&parent->GetTransform(), false);

  TransformTweens::Move(Tweens(), t, {10.0f, 5.0f, 0.0f}, 1.0f);
  TransformTweens::Scale(Tweens(), t, 2.0f, 1.0f);
  TransformTweens::LocalRotate(Tweens(), t, {0.0f, 90.0f, 0.0f}, 1.0f);
  Step(10);
  EXPECT_EQ(t.Position(), Vector3(10.0f, 5.0f, 0.0f));
  EXPECT_EQ(t.LocalPosition(), Vector3(0.0f, 5.0f, 0.0f));
  EXPECT_EQ(t.LocalScale(), Vector3(2.0f, 2.0f, 2.0f));
  EXPECT_LT(Quaternion::Angle(t.LocalRotation(), Quaternion::Euler(0.0f, 90.0f, 0.0f)), 0.05f);

  // Relative to (0, 5, 0), so half of the 1 s adds 0.5 to x. The punch lasts exactly those 0.5 s
  // and has to restore the scale of 2.
  TransformTweens::LocalMove(Tweens(), t, {1.0f, 0.0f, 0.0f}, 1.0f).SetRelative().SetEase(EaseKind::Linear);
  TransformTweens::PunchScale(Tweens(), t, {0.2f, 0.2f, 0.2f}, 0.5f);
  EXPECT_TRUE(Tweens().IsTweeningTarget(&t));
  EXPECT_FALSE(Tweens().IsTweeningTarget(object));  // the transform's tweens are not the object's
  Step(5);
  EXPECT_EQ(t.LocalScale(), Vector3(2.0f, 2.0f, 2.0f));  // the punch ended where it started
  EXPECT_EQ(t.LocalPosition(), Vector3(0.5f, 5.0f, 0.0f));

  int updates = 0;
  TransformTweens::LocalMove(Tweens(), t, {9.0f, 9.0f, 9.0f}, 1.0f).OnUpdate([&] { ++updates; });
  Object::Destroy(object);
  Step(1);  // the destroy happens at the end of this frame
  // Counted after the frame that carries out the destroy, because updates during that frame are
  // still allowed.
  const int before = updates;
  Step(10);
  EXPECT_EQ(updates, before);
  // The address serves purely as a lookup key here; nothing is read through it.
  EXPECT_FALSE(Tweens().IsTweeningTarget(&t));
}

// Designer-configured local move of its own transform.
class LocalMoveAnimation : public TweenAnimation {
 public:
  // An offset from the start position when isRelative is set, otherwise the local position to
  // reach.
  Vector3 endValue;

 protected:
  // Supplies only the bare tween. Ease, loops, relative and speed settings are not applied here,
  // yet the test below sees them take effect, so an override need not repeat them.
  Tween MakeTween(TweenManager& tweens) override {
    return TransformTweens::LocalMove(tweens, GetTransform(), endValue, duration);
  }
};

TEST_F(EngineTweensTest, TweenAnimationBuildsWithItsSettingsAndPlaysOnRequest) {
  GameObject* object = GameObject::Create("widget");
  auto* animation = object->AddComponent<LocalMoveAnimation>();
  animation->endValue = {0.0f, 0.0f, 4.0f};
  animation->isRelative = true;
  animation->isSpeedBased = true;
  // The distance is 4 units, so one loop takes 4 / 4 = 1 s.
  animation->duration = 4.0f;  // units per second
  animation->easeType = EaseKind::Linear;
  animation->loops = -1;
  animation->loopType = LoopKind::Yoyo;
  animation->autoPlay = false;
  std::vector<float> progress;
  animation->onUpdate.Add([&] { progress.push_back(animation->tween.ElapsedDirectionalPercentage()); });

  Step(2);
  EXPECT_TRUE(animation->tween.IsActive());  // built at start, waiting
  EXPECT_FALSE(animation->tween.IsPlaying());
  animation->Play();
  Step(5, 0.25);  // 1.25 s: out for 1 s, 0.25 s back
  // After 1.25 s the yoyo is a quarter of the way back: z = 4 * 0.75 = 3.
  EXPECT_EQ(object->GetTransform().LocalPosition(), Vector3(0.0f, 0.0f, 3.0f));
  EXPECT_NEAR(progress.back(), 0.75f, 1e-5f);
  animation->Pause();
  Step(2);
  EXPECT_EQ(object->GetTransform().LocalPosition(), Vector3(0.0f, 0.0f, 3.0f));
  // Takes effect without waiting for a frame: z is 0 at once, and the animation is playing again
  // although it was paused.
  animation->Restart();
  EXPECT_EQ(object->GetTransform().LocalPosition(), Vector3(0.0f, 0.0f, 0.0f));
  Step(1, 0.25);
  EXPECT_EQ(object->GetTransform().LocalPosition(), Vector3(0.0f, 0.0f, 1.0f));

  // The handle is copied because the component holding it goes away with its object. The loops are
  // endless, so only the destroy can end this tween.
  const Tween built = animation->tween;
  Object::Destroy(object);
  Step(1);
  EXPECT_FALSE(built.IsActive());
}

}  // namespace
}  // namespace engine
