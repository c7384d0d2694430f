#pragma once
// A self-contained follow camera: moves its own object (the rig) after the
// player's diver without virtual cameras or blends. Per-axis position
// following (fewer axes while the diver is dead), an optional offset to the
// centre of the diver's visible bounds, an optional forward-only rule,
// rotation following while playing, field-of-view zoom, and at the level's
// end a circling win look or a lose look.
//
// Rotation following, zoom, win and lose looks use fixed per-frame factors
// (and the win circling fixed degrees per frame): they are frame-rate
// dependent by design; only position smoothing uses the frame time.
//
// Thread: main thread only.

#include <cstdint>

#include "characters/AxisBoolean.h"
#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/Camera.h"
#include "framework/VeskBehavior.h"

namespace vesk {

class BaseCharacterController;

class BaseCameraBehavior : public VeskBehavior {
 public:
  enum class LookAtTarget : std::int32_t { Player = 0, Winner = 1 };

  static constexpr const char* kRotationTargetName = "Camera Rotation Target";

  bool followPosition = true;
  bool followBoundsCenter = false;
  // While playing, a diver moving backward is not followed.
  bool followOnlyForward = false;
  AxisBoolean followPositionAxis{true, true, true};
  // Of the followed axes, those still followed while the diver is dead.
  AxisBoolean followPositionDead{false, true, false};
  engine::Vector3 followOffset;
  bool followOffsetRelative = false;
  bool followSeparateAxis = false;
  float smoothTime = 0.2f;
  // Seconds per world axis, with followSeparateAxis.
  engine::Vector3 smoothTimes{0.2f, 0.2f, 0.2f};
  bool followRotation = false;
  AxisBoolean followRotationAxis{true, true, true};
  // Per-frame factor of rotation following and of the win look.
  float rotationLerp = 0.05f;
  bool zoom = true;
  float zoomValue = 0;
  float zoomLerp = 0.1f;
  float zoomWinValue = 0;
  float zoomLoseValue = 0;
  // Degrees taken off per unit of distance from the camera to the winner.
  float zoomWinnerDistanceFactor = 0;
  bool winRotation = true;
  // Degrees per frame about the world vertical.
  float winRotationSpeed = 1;
  engine::Vector3 winLookOffset{0, 1, 0};
  bool winLookOffsetRelative = false;
  bool loseLookAt = false;
  LookAtTarget loseLookAtTarget = LookAtTarget::Player;
  float loseLookAtLerp = 0.1f;
  engine::Vector3 loseLookAtOffset;
  bool loseLookAtOffsetRelative = false;

  static void DeclareFields(engine::FieldListBuilder& f);

  virtual void OnMainMenu() { ResetCamera(); }
  virtual void ResetCamera();
  virtual void OnLevelLoaded();
  virtual void Setup();
  virtual void GetPlayerCenter();
  virtual void FollowPosition();
  // Zero without a followed diver.
  virtual engine::Vector3 GetPlayerPosition();
  // Identity without a followed diver.
  virtual engine::Quaternion GetPlayerRotation();
  // Zero without a winner.
  virtual engine::Vector3 GetWinnerPosition();
  virtual void FollowRotation();
  virtual void SetZoom();
  virtual void WinRotation();
  virtual void LoseLookAt();
  // `direction` in the diver's axes (direction only), normalised.
  virtual engine::Vector3 GetPlayerDirection(const engine::Vector3& direction);
  virtual void SpawnRotationTarget();

  BaseCharacterController* Player() const { return _player.Get(); }
  engine::Transform* RotationTarget() const { return _rotationTarget.Get(); }
  const engine::Vector3& BoundsCenterOffset() const { return _boundsCenterOffset; }

 protected:
  void Wake() override;
  void Update() override;

 private:
  // The diver position plus the bounds and follow offsets.
  engine::Vector3 FollowedPoint();
  bool LevelFinished(bool& won) const;

  engine::Handle<engine::Camera> _camera;
  engine::Vector3 _velocity;
  engine::Vector3 _initialPosition;
  engine::Quaternion _initialRotation = engine::Quaternion::identity;
  engine::Vector3 _playerPreviousPosition;
  engine::Handle<engine::Transform> _rotationTarget;
  float _initialZoom = 0;
  engine::Handle<BaseCharacterController> _player;
  engine::Vector3 _boundsCenterOffset;
};

}  // namespace vesk
