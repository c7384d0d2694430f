#pragma once
// Base of the behaviours that move a virtual camera's pose every frame. It
// chooses the target (the player's diver, the winner, a fixed transform or
// none), decides in which phases of the game the component acts, and resets
// the component when it is enabled, at the main menu and on a new target.
//
// A target is only acquired while the component has none (a removed target
// counts as none); a new player diver replaces an existing target only
// through CameraPlayerSetter.
//
// Thread: main thread only.

#include <cstdint>

#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/Camera.h"
#include "framework/VeskBehavior.h"

namespace vesk {

class BaseCameraComponent : public VeskBehavior {
 public:
  enum class ExecutionType : std::int32_t { Always = 0, Playing = 1, Ending = 2, Menu = 3, Win = 4, Lose = 5 };
  enum class TargetType : std::int32_t { Player = 0, Winner = 1, Custom = 2, None = 3 };

  ExecutionType executionType = ExecutionType::Always;
  TargetType targetType = TargetType::Player;
  engine::Handle<engine::Transform> target;
  bool resetOnEnable = true;
  bool resetOnMainMenu = true;
  bool resetOnNewTarget = true;
  // False: the component never acts.
  bool componentEnabled = true;
  // The component needs a target: while set, it does not act without one
  // (unless its target type is None).
  bool showTarget = true;

  static void DeclareFields(engine::FieldListBuilder& f);

  // target = `newTarget`, then a reset when resetOnNewTarget.
  virtual void SetupTarget(engine::Transform* newTarget);
  virtual void OnMainMenu();
  // Puts the component back to its starting pose; empty here.
  virtual void ResetComponent() {}
  virtual void OnLevelLoaded();
  // Whether the component acts this frame: enabled, a target when one is
  // needed, and the game phase its execution type names.
  virtual bool CanExecute();
  // The target's world position; zero without a target.
  virtual engine::Vector3 GetTargetPosition();
  // The target's world rotation; identity without a target.
  virtual engine::Quaternion GetTargetRotation();

  engine::Camera* GetCamera() const { return _camera.Get(); }

 protected:
  void Wake() override;
  void OnEnable() override;
  // Target acquisition; every member's frame hook runs it first.
  void Update() override;

  engine::Handle<engine::Camera> _camera;

 private:
  void AcquirePlayer();
};

}  // namespace vesk
