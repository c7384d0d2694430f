#pragma once
// Base of every character ability: an engine component on the character's
// object (not a VeskBehavior) that caches its collaborators when it starts
// and reaches the game data through the controller. Abilities hold weak
// handles only; the engine owns the object and its components.
//
// Thread: main thread only.

#include <memory>

#include "characters/CharacterState.h"
#include "characters/GroundedState.h"
#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace vesk {

class BaseCharacterController;
class BaseInputs;
class GameData;
class GameInstance;

class BaseAbility : public engine::Behaviour {
 public:
  static void DeclareFields(engine::FieldListBuilder& f) { engine::Behaviour::DeclareFields(f); }

  // Editor reset: warns "No CharacterController found" when the object has
  // none, then caches the one found.
  virtual void Reset();
  virtual void OnValidate() {}
  // Enabled, playing, controller and input source present, not dead, and a
  // rigid body present.
  virtual bool CanExecute();
  virtual void SetActive(bool active) { SetEnabled(active); }

  // The controller's game data, or null.
  GameData* gameData() const;
  std::shared_ptr<GameInstance> gameInstance() const;
  BaseCharacterController* characterController() const;
  BaseInputs* inputs() const;

 protected:
  void Start() override;

  engine::Vector3 _velocity() const;
  CharacterState _characterState() const;
  void _characterState(CharacterState state);
  GroundedState _groundedState() const;
  void _groundedState(GroundedState state);

  engine::Handle<BaseCharacterController> _characterController;
  engine::Handle<engine::Rigidbody> _rigidbody;
  engine::Handle<engine::Animator> _animator;
  engine::Handle<engine::Transform> _character;
  engine::Handle<engine::Collider> _collider;
  engine::Handle<BaseInputs> _inputs;
};

}  // namespace vesk
