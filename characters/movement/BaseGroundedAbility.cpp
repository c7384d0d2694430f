/*
 * Derives the grounded state from a downward ray and from collision contacts, and plays the
 * landing feedback. The frame hook can only take the character off the ground or refresh its
 * airborne state, while the collision hook is what lands it. Both go through SetGrounded, which
 * detects the landing edge, and both take their walkable layers from the game data.
 */
#include "characters/movement/BaseGroundedAbility.h"

#include "characters/BaseCharacterController.h"
#include "engine/core/Log.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "feedback/FeedbackDispatcher.h"
#include "feedback/FeedbackRuntimeObject.h"
#include "feedback/ParticleEffectsData.h"
#include "framework/VeskExtensions.h"
#include "game/GameData.h"
#include "variables/VeskLayerMask.h"

namespace vesk {

namespace {

LayerMask WalkableLayers(const GameData* data) {
  const VeskLayerMask* mask = data != nullptr ? data->walkableLayerMask.Get() : nullptr;
  return mask != nullptr ? mask->value() : LayerMask{};
}

}  // namespace

void BaseGroundedAbility::DeclareFields(engine::FieldListBuilder& f) {
  BaseAbility::DeclareFields(f);
  f.Add("_groundRayLength", &BaseGroundedAbility::_groundRayLength);
}

void BaseGroundedAbility::Start() {
  BaseAbility::Start();
  if (!_collider) engine::Log::Warning(kMissingColliderText, this);
}

bool BaseGroundedAbility::GroundRay() const {
  const engine::Collider* collider = _collider.Get();
  if (collider == nullptr) return false;
  const engine::Bounds bounds = collider->GetBounds();
  // Starting at the centre, the ray needs half the height plus the margin: a collider 2 units tall
  // has extents.y of 1, so the ray is 1.1 long and ends 0.1 below the bottom.
  return engine::Physics::Raycast(bounds.center, engine::Vector3::down, nullptr, bounds.extents.y + _groundRayLength,
                                  MaskBits(WalkableLayers(gameData())),
                                  engine::QueryTriggerInteraction::Ignore);
}

void BaseGroundedAbility::Update() {
  if (!CanExecute() || !_collider) return;
  if (IsGrounded() && !GroundRay()) SetGrounded(false);
  // Runs on every airborne frame, so Jumping turns into Falling once the body stops rising.
  if (!IsGrounded()) SetGrounded(false);
}

void BaseGroundedAbility::OnCollisionStay(const engine::Collision& collision) {
  // Contacts made while already grounded end here, before the cost of the layer test and the ray.
  if (!IsActiveAndEnabled() || IsGrounded() || collision.gameObject == nullptr) return;
  if (!VeskExtensions::IsInLayerMask(*collision.gameObject, WalkableLayers(gameData()))) return;
  // Contact alone is not enough: touching the side of a walkable object must not land the
  // character, so the ray has to find ground below as well.
  if (GroundRay()) SetGrounded(true);
}

void BaseGroundedAbility::SetGrounded(bool grounded) {
  if (!grounded) {
    // A vertical velocity of exactly 0 counts as Falling.
    _groundedState(_velocity().y > 0 ? GroundedState::Jumping : GroundedState::Falling);
    return;
  }
  if (!IsGrounded()) {
    // The state is set before OnGrounded, so an override already sees IsGrounded() as true.
    _groundedState(GroundedState::Grounded);
    OnGrounded();
  }
  _groundedState(GroundedState::Grounded);
  // Other states, such as Dead or Running, are left as they are on landing.
  if (_characterState() == CharacterState::Jumping) _characterState(CharacterState::Idle);
}

void BaseGroundedAbility::OnGrounded() {
  const BaseCharacterController* controller = characterController();
  if (controller == nullptr || !controller->isPlayer) return;
  const std::shared_ptr<FeedbackRuntimeObject> feedback = FeedbackDispatcher::Execute("Land");
  if (feedback == nullptr) return;
  const std::shared_ptr<ParticleEffectsData> particles = feedback->GetParticleData();
  if (particles == nullptr) return;
  const engine::Collider* collider = _collider.Get();
  // Half the height is taken off the object's position: at y 1 with extents.y 1 the particles
  // appear at y 0. Without a collider they appear at the position itself.
  const float height = collider != nullptr ? collider->GetBounds().extents.y : 0.0f;
  particles->SetPosition(GetTransform().Position() - engine::Vector3::up * height);
}

}  // namespace vesk
