/*
 * Runs a two-step aim with endless tweens. Execute swings the `horizontal` pointer, a touch stops
 * it and sends the `vertical` marker out and back, and the release takes the marker's position as
 * the controller's target and moves the controller on. The tweens report their progress to the
 * controller as they run. Compute goes the other way, turning a given world target into progress
 * values through the inverted ease curve.
 */
#include "characters/AimAbility.h"

#include <cmath>
#include <numbers>

#include "characters/BaseInputs.h"
#include "characters/CharacterController.h"
#include "engine/tween/EngineTweens.h"
#include "engine/tween/TransformTweens.h"
#include "game/GameData.h"
#include "variables/VeskEvent.h"

namespace vesk {

namespace {

// A ratio outside -1 to 1 gives NaN, which Compute relies on to detect that case.
float AsinDegrees(float ratio) { return std::asin(ratio) * 180.0f / std::numbers::pi_v<float>; }

}  // namespace

void AimAbility::DeclareFields(engine::FieldListBuilder& f) {
  StateAbility::DeclareFields(f);
  f.Add("ease", &AimAbility::easeKeys);
  f.Add("invertedEase", &AimAbility::invertedEaseKeys);
  f.Add("horizontal", &AimAbility::horizontal);
  f.Add("vertical", &AimAbility::vertical);
  f.Add("angle", &AimAbility::angle);
  f.Add("depth", &AimAbility::depth);
}

void AimAbility::Wake() {
  if (!easeKeys.empty()) ease = CurveKey::ToCurve(easeKeys);
  if (!invertedEaseKeys.empty()) invertedEase = CurveKey::ToCurve(invertedEaseKeys);
  engine::Transform* pointer = horizontal.Get();
  if (pointer == nullptr) return;
  // Starts half the angle to one side, so the relative swing by `angle` is centred. With an angle
  // of 60 and an unrotated parent, the yaw is -30, then 150 after the half turn below, and the
  // swing reaches 210.
  pointer->SetLocalRotation(engine::Quaternion::Euler(0, -angle / 2, 0));
  const engine::Vector3 here = GetTransform().Position();
  pointer->SetPosition({here.x, 1, here.z});
  engine::Vector3 euler = pointer->EulerAngles();
  euler.y += 180;
  pointer->SetEulerAngles(euler);
}

void AimAbility::Start() {
  StateAbility::Start();
  if (BaseInputs* source = _inputs.Get()) {
    source->onTouchBegan().BindListener(this, &AimAbility::OnTouchBegan);
    source->onTouchEnded().BindListener(this, &AimAbility::OnTouchEnded);
  }
  if (CharacterController* controller = _controller()) controller->onDeath.Add([this] { OnDeath(); }, this);
}

bool AimAbility::CanAct() const {
  const CharacterController* controller = _controller();
  const GameData* data = gameData();
  // The callers dereference the controller and both handles without further tests, so those checks
  // must stay here.
  return controller != nullptr && controller->characterState != CharacterState::Dead && data != nullptr &&
         data->IsPlaying() && controller->gameplayState == state && horizontal && vertical;
}

void AimAbility::Execute() {
  if (!CanAct()) return;
  CharacterController* controller = _controller();
  engine::Transform& pointer = *horizontal;
  engine::TweenManager& tweens = engine::EngineTweens::Current();
  // The swing is relative to the current rotation, so a repeated call first returns to the stored
  // start. Otherwise a 60 degree swing stopped 25 degrees in would next cover 25 to 85.
  if (_swingStart) {
    tweens.KillTarget(&pointer);
    pointer.SetRotation(*_swingStart);
  } else {
    _swingStart = pointer.Rotation();
  }
  engine::Tween swing = engine::TransformTweens::LocalRotate(tweens, pointer,
                                                             {0, angle, 0}, kPointerSpeed,
                                                             engine::RotateKind::FastBeyond360);
  swing.SetRelative().SetSpeedBased().SetEase(ease).SetLoops(-1, engine::LoopKind::Yoyo);
  // The callback holds a handle instead of a raw pointer, so it can skip a controller that has
  // gone while the tween still runs.
  const engine::Handle<CharacterController> diver(controller);
  swing.OnUpdate(
      [diver, swing] {
        if (CharacterController* alive = diver.Get()) alive->horizontalProgress = swing.ElapsedDirectionalPercentage();
      },
      engine::TweenTarget::Of(*controller));
  // Detached with its world pose kept, so the pointer no longer follows the character.
  pointer.SetParent(nullptr, true);
}

void AimAbility::OnTouchBegan() {
  if (!CanAct()) return;
  CharacterController* controller = _controller();
  _holding = true;
  engine::TweenManager& tweens = engine::EngineTweens::Current();
  // Stopping the swing freezes the chosen direction, and horizontalProgress keeps its last value.
  tweens.KillTarget(horizontal.Get());
  engine::Tween run = engine::TransformTweens::LocalMove(tweens, *vertical, {0, 0, depth}, kMarkerSpeed, false);
  run.SetRelative().SetSpeedBased().SetEase(ease).SetLoops(-1, engine::LoopKind::Yoyo);
  const engine::Handle<CharacterController> diver(controller);
  run.OnUpdate(
      [diver, run] {
        if (CharacterController* alive = diver.Get()) alive->verticalProgress = run.ElapsedDirectionalPercentage();
      },
      engine::TweenTarget::Of(*controller));
  controller->isAiming = true;
}

void AimAbility::OnTouchEnded() {
  // A release that comes before any accepted press is ignored.
  if (!CanAct() || !_holding) return;
  CharacterController* controller = _controller();
  engine::TweenManager& tweens = engine::EngineTweens::Current();
  tweens.KillTarget(vertical.Get());
  // The marker is stopped before its position is read, and the target is stored before Next() so
  // that whatever Next() starts can already use it.
  controller->target = vertical->Position();
  controller->isAiming = false;
  controller->Next();
  if (engine::Transform* pointer = horizontal.Get()) {
    tweens.KillTarget(pointer);
    if (engine::Transform* visible = pointer->GetChild(0)) visible->GetGameObject().SetActive(false);
  }
}

void AimAbility::OnDeath() {
  // Execute takes the pointer out of the hierarchy, so it would not go with this object and has to
  // be destroyed by itself.
  if (engine::Transform* pointer = horizontal.Get()) engine::Object::Destroy(&pointer->GetGameObject());
}

void AimAbility::OnRemoved() {
  // Both tweens loop without end and their targets may outlive this component, so they are ended
  // here.
  engine::TweenManager& tweens = engine::EngineTweens::Current();
  if (engine::Transform* pointer = horizontal.Get()) tweens.KillTarget(pointer);
  if (engine::Transform* marker = vertical.Get()) tweens.KillTarget(marker);
}

void AimAbility::Compute(const engine::Vector3& target) {
  CharacterController* controller = _controller();
  if (!horizontal || !vertical || controller == nullptr) return;
  const engine::Vector3 d = target - horizontal->Position();
  // The arcsine of the ratio of the horizontal legs, as the aim was tuned.
  float u = (angle / 2 + AsinDegrees(d.x / d.z)) / angle;
  const float v = d.magnitude() / depth;
  // When x is longer than z the arcsine is NaN, and the legs are swapped to bring the ratio back
  // into range. If both are zero the result is still NaN, and the controller keeps its old
  // targets.
  if (std::isnan(u) || std::isnan(v)) {
    u = (angle / 2 + AsinDegrees(d.z / d.x)) / angle;
    if (std::isnan(u) || std::isnan(v)) return;
  }
  controller->horizontalTarget = invertedEase.Evaluate(u);
  controller->verticalTarget = invertedEase.Evaluate(v);
}

void AimAbility::ComputeInvertedEase() {
  invertedEase = BuildInvertedEase(ease);
  // The keys are stored along with the curve because Wake rebuilds the curve from them.
  invertedEaseKeys = CurveKey::FromCurve(invertedEase);
}

engine::AnimationCurve AimAbility::BuildInvertedEase(const engine::AnimationCurve& ease) {
  engine::AnimationCurve inverted;
  if (ease.length() == 0) return inverted;
  const float last = ease[ease.length() - 1].time;
  float a = ease.Evaluate(0);
  if (last > 0) {
    // Each sample swaps the axes: the eased value becomes the key's time and t its value, with the
    // inverse slope as tangent. A linear ease gives the key (0.5, 0.5) with slope 1. A flat step,
    // like the first sample, takes tangent 0 to avoid dividing by zero.
    for (float t = 0; t < last; t += 0.01f) {
      const float e = ease.Evaluate(t);
      const float rise = e - a;
      const float tangent = rise != 0.0f ? 0.01f / rise : 0.0f;
      inverted.AddKey(engine::Keyframe(e, t, tangent, tangent));
      a = e;
    }
  }
  // Smoothing waits until all keys exist, since a key's smoothed tangent depends on its
  // neighbours.
  for (int i = 0; i < inverted.length(); ++i) inverted.SmoothTangents(i, 0.1f);
  return inverted;
}

}  // namespace vesk
