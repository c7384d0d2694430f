#pragma once
// The base component of every character (the player's diver and the
// opponent's): its alive state, planar velocity, input source, the caches of
// its body parts, its own copy of the level state, and the kit's death and
// finish line. The game data's `player` and `winner` refer to this type.
//
// Level hooks are bound to the game data's events at wake as virtual
// operations, so the most-derived override runs. References are weak
// handles; the engine owns the character's object.
//
// Thread: main thread only.

#include "characters/CharacterState.h"
#include "characters/GroundedState.h"
#include "engine/animation/Animator.h"
#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "framework/VeskBehavior.h"
#include "variables/LevelState.h"

namespace vesk {

class BaseInputs;

class BaseCharacterController : public VeskBehavior {
 public:
  CharacterState characterState = CharacterState::Idle;
  GroundedState groundedState = GroundedState::Grounded;
  // The rigid body's velocity with y = 0, refreshed every frame.
  engine::Vector3 velocity;
  float speed = 0;
  engine::Handle<BaseInputs> inputs;
  // True for the player's character, false for the opponent's.
  bool isPlayer = false;

  static void DeclareFields(engine::FieldListBuilder& f);

  // Editor reset: freezes the body's rotation about x and z and interpolates it.
  void Reset() override;

  virtual void OnLevelStart();
  virtual void OnLevelComplete() {}
  // OnWin when this is the game data's winner, else OnLose; no event calls it.
  virtual void OnLevelEnd();
  // Nothing when already dead; otherwise the character dies and, for the
  // player with a game manager registered, the level fails.
  virtual void Death();
  // Moves the character's own level state toward Finished and reports the
  // result to the game manager; the first character to finish wins.
  virtual void LevelFinished(bool endLevel);
  virtual void OnWin() {}
  virtual void OnLose() {}

  LevelState levelState() const { return _levelState; }
  engine::Rigidbody* rigidbody() const { return _rigidbody.Get(); }
  engine::Animator* animator() const { return _animator.Get(); }
  engine::Transform* characters() const { return _characters.Get(); }
  engine::Collider* collider() const { return _collider.Get(); }

 protected:
  void Wake() override;
  void Update() override;
  void FixedUpdate() override {}
  void OnRemoved() override;

  engine::Handle<engine::Rigidbody> _rigidbody;
  engine::Handle<engine::Animator> _animator;
  engine::Handle<engine::Transform> _characters;
  engine::Handle<engine::Collider> _collider;
  engine::Handle<engine::SkinnedMeshRenderer> _skinnedMeshRenderer;
  LevelState _levelState = LevelState::Startup;
};

}  // namespace vesk
