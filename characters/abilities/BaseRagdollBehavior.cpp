/*
 * Gathers bones, bodies, joints and colliders once at wake, then switches them as a group.
 * SetRagdoll runs Transition for pose and attachment, SetParentState for the main body and
 * SetRigidbodies for the bones. Bone handles and stored poses are parallel lists matched by index,
 * so they must keep the same order and length. When a blend is chosen, Transition only prepares
 * it; LateUpdate carries it out frame by frame and FinishBlend closes it.
 */
#include "characters/abilities/BaseRagdollBehavior.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/GameData.h"
#include "variables/VeskLayerMask.h"

namespace vesk {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// Keeps the order of the input, which for the bones is the order their stored poses are indexed
// by.
template <class T>
std::vector<engine::Handle<T>> Handles(const std::vector<T*>& items) {
  return {items.begin(), items.end()};
}

// The body a collider belongs to: the nearest one at or above it. Read from
// the hierarchy, since bodies below this component have not woken yet when
// it wakes.
engine::Rigidbody* OwningBody(const engine::Collider& collider) {
  for (const engine::GameObject* object = &collider.GetGameObject(); object != nullptr;
       object = object->ParentObject()) {
    if (auto* body = object->GetComponent<engine::Rigidbody>()) return body;
  }
  return nullptr;
}

// Drops the height so that only the heading on the ground plane is left: (1, 2, 3) becomes (1, 0,
// 3).
Vector3 Flat(Vector3 v) {
  v.y = 0;
  return v;
}

}  // namespace

void BaseRagdollBehavior::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  // The numbers paired with the names must match the enum values in the header, or a named setting
  // would select another mode.
  f.Add("transitionType", &BaseRagdollBehavior::transitionType).Names({{"None", 0}, {"Smooth", 1}, {"Animated", 2}});
  f.Add("ragdollState", &BaseRagdollBehavior::ragdollState).Names({{"Animator", 0}, {"Ragdoll", 1}, {"Blend", 2}});
  f.Add("transitionDuration", &BaseRagdollBehavior::transitionDuration);
  f.Add("frontAnimation", &BaseRagdollBehavior::frontAnimation);
  f.Add("backAnimation", &BaseRagdollBehavior::backAnimation);
  f.Add("ignoreColliders", &BaseRagdollBehavior::ignoreColliders);
  f.Add("disableParentRigidbody", &BaseRagdollBehavior::disableParentRigidbody);
  f.Add("disableParentColliders", &BaseRagdollBehavior::disableParentColliders);
  f.Add("head", &BaseRagdollBehavior::head);
  f.Add("hips", &BaseRagdollBehavior::hips);
  f.Add("spine", &BaseRagdollBehavior::spine);
  f.Add("leftShoulder", &BaseRagdollBehavior::leftShoulder);
  f.Add("leftArm", &BaseRagdollBehavior::leftArm);
  f.Add("leftForeArm", &BaseRagdollBehavior::leftForeArm);
  f.Add("leftHand", &BaseRagdollBehavior::leftHand);
  f.Add("rightShoulder", &BaseRagdollBehavior::rightShoulder);
  f.Add("rightArm", &BaseRagdollBehavior::rightArm);
  f.Add("rightForeArm", &BaseRagdollBehavior::rightForeArm);
  f.Add("rightHand", &BaseRagdollBehavior::rightHand);
  f.Add("leftUpLeg", &BaseRagdollBehavior::leftUpLeg);
  f.Add("leftLeg", &BaseRagdollBehavior::leftLeg);
  f.Add("leftFoot", &BaseRagdollBehavior::leftFoot);
  f.Add("rightUpLeg", &BaseRagdollBehavior::rightUpLeg);
  f.Add("rightLeg", &BaseRagdollBehavior::rightLeg);
  f.Add("rightFoot", &BaseRagdollBehavior::rightFoot);
}

void BaseRagdollBehavior::Wake() {
  VeskBehavior::Wake();
  _animator = GetComponent<engine::Animator>();
  _parent = GetTransform().Parent();
  _parentRigidbody = GetGameObject().GetComponentInParent<engine::Rigidbody>();
  const engine::GameObject& object = GetGameObject();
  _bones = Handles(object.GetComponentsInChildren<Transform>());
  _rigidbodies = Handles(object.GetComponentsInChildren<engine::Rigidbody>());
  _joints = Handles(object.GetComponentsInChildren<engine::CharacterJoint>());
  _colliders = Handles(object.GetComponentsInChildren<engine::Collider>());
  if (Transform* parent = _parent.Get()) {
    // Height of the parent above the model, kept as a vertical offset. With the parent at y 1.5
    // and the model at 0.5 it is (0, 1, 0), and SnapToGround later puts the main body that far
    // above the model.
    _parentInitialHeight = Vector3(0, parent->Position().y - GetTransform().Position().y, 0);
  }
  // The spine stands for the whole set: when it is already assigned, no bone is looked up and the
  // other assignments stay as they are.
  if (!spine) GetBodyParts();
  GetParentColliders();
  // Comes last because it needs the lists filled above; it makes the bones dormant until
  // SetRagdoll(true).
  SetRigidbodies(false);
}

bool BaseRagdollBehavior::IsIgnored(const engine::Collider& collider) const {
  return std::any_of(ignoreColliders.begin(), ignoreColliders.end(),
                     [&collider](const engine::Handle<engine::Collider>& c) { return c.Get() == &collider; });
}

void BaseRagdollBehavior::GetParentColliders() {
  engine::Rigidbody* body = _parentRigidbody.Get();
  if (body == nullptr) return;
  _parentColliders.clear();
  for (engine::Collider* collider : body->GetGameObject().GetComponentsInChildren<engine::Collider>()) {
    // The search from the main body also reaches the bones' colliders. Testing the nearest body
    // keeps a capsule on the main object but drops a hand collider whose hand has its own body;
    // otherwise SetParentState would switch bone colliders too.
    if (OwningBody(*collider) == body && !IsIgnored(*collider)) _parentColliders.emplace_back(collider);
  }
}

void BaseRagdollBehavior::GetBodyParts() {
  _animator = GetComponent<engine::Animator>();
  // With a humanoid avatar every slot is overwritten from it and the search by name is skipped.
  if (engine::Animator* animator = _animator.Get(); animator != nullptr && animator->IsHuman()) {
    using B = engine::HumanBodyBones;
    const auto bone = [animator](B b) { return engine::Handle<Transform>(animator->GetBoneTransform(b)); };
    spine = bone(B::Spine);
    head = bone(B::Head);
    hips = bone(B::Hips);
    leftShoulder = bone(B::LeftShoulder);
    rightShoulder = bone(B::RightShoulder);
    leftArm = bone(B::LeftUpperArm);
    rightArm = bone(B::RightUpperArm);
    leftForeArm = bone(B::LeftLowerArm);
    rightForeArm = bone(B::RightLowerArm);
    leftHand = bone(B::LeftHand);
    rightHand = bone(B::RightHand);
    leftUpLeg = bone(B::LeftUpperLeg);
    rightUpLeg = bone(B::RightUpperLeg);
    leftLeg = bone(B::LeftLowerLeg);
    rightLeg = bone(B::RightLowerLeg);
    leftFoot = bone(B::LeftFoot);
    rightFoot = bone(B::RightFoot);
    return;
  }
  for (Transform* bone : GetGameObject().GetComponentsInChildren<Transform>()) {
    // The model's own object is skipped, since its name could contain one of the words below.
    if (bone == &GetTransform()) continue;
    std::string n = bone->GetGameObject().Name();
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // plain char can hold for non-ASCII letters.
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto has = [&n](std::string_view part) { return n.find(part) != std::string::npos; };
    const bool left = has("left");
    const bool right = has("right");
    if (has("hip")) hips = bone;
    // Leaves out end markers such as "HeadTop_End", which would otherwise replace the real head.
    if (has("head") && !has("top")) head = bone;
    if (has("shoulder")) {
      if (right) rightShoulder = bone;
      if (left) leftShoulder = bone;
    }
    // "LeftForeArm" contains "arm" as well, so the forearm is excluded here and handled by its own
    // test. The leg tests below separate "upleg" from "leg" in the same way.
    if (has("arm") && !has("forearm")) {
      if (right) rightArm = bone;
      if (left) leftArm = bone;
    }
    if (has("forearm")) {
      if (right) rightForeArm = bone;
      if (left) leftForeArm = bone;
    }
    // The name must end in "hand": "LeftHand" matches, while a finger such as "LeftHandThumb1"
    // does not and cannot replace the hand.
    if (has("hand") && n.ends_with("hand")) {
      if (left) leftHand = bone;
      if (right) rightHand = bone;
    }
    if (has("upleg")) {
      if (right) rightUpLeg = bone;
      if (left) leftUpLeg = bone;
    }
    if (has("leg") && !has("upleg")) {
      if (right) rightLeg = bone;
      if (left) leftLeg = bone;
    }
    if (has("foot")) {
      if (left) leftFoot = bone;
      if (right) rightFoot = bone;
    }
  }
}

void BaseRagdollBehavior::SetRagdoll(bool enable) {
  if (!engine::Engine::Current()->App().IsPlaying()) return;
  // Transition goes first so that the animated pose is stored before physics frees the bones.
  // SetRigidbodies goes last, so a collider present in both lists ends up in the state meant for
  // the bones.
  Transition(enable);
  SetParentState(enable);
  SetRigidbodies(enable);
}

void BaseRagdollBehavior::PushAll(const Vector3& force, engine::ForceMode forceMode) {
  for (const auto& body : _rigidbodies) {
    // Each body receives the full force, not a share of it.
    if (engine::Rigidbody* b = body.Get()) b->AddForce(force, forceMode);
  }
}

void BaseRagdollBehavior::PushFrom(const Vector3& origin, const Vector3& force, engine::ForceMode forceMode) {
  engine::Rigidbody* nearest = nullptr;
  float best = engine::Mathf::Infinity;
  for (const auto& body : _rigidbodies) {
    engine::Rigidbody* b = body.Get();
    if (b == nullptr) continue;
    const float distance = Vector3::Distance(b->Position(), origin);
    // The null test accepts the first live body at whatever distance, so a target exists even if
    // no distance compares below infinity.
    if (nearest == nullptr || distance < best) {
      nearest = b;
      best = distance;
    }
  }
  if (nearest != nullptr) nearest->AddForce(force, forceMode);
}

// Records the pose of the moment, so its meaning depends on the caller: the animated pose when the
// ragdoll starts, the lying pose when a blend starts. Each call replaces the previous record,
// including the hips and the midpoint of the feet.
void BaseRagdollBehavior::StoreBonesData() {
  _bonesPoses.clear();
  _bonesLocalPoses.clear();
  for (const auto& handle : _bones) {
    const Transform* bone = handle.Get();
    if (bone == nullptr) {
      // Keeps index i for bone i; a removed bone is never posed.
      _bonesPoses.emplace_back();
      _bonesLocalPoses.emplace_back();
      continue;
    }
    _bonesPoses.emplace_back(bone->Position(), bone->Rotation());
    _bonesLocalPoses.emplace_back(bone->LocalPosition(), bone->LocalRotation());
  }
  if (const Transform* h = hips.Get()) _hipsInitialPose = Pose(h->Position(), h->Rotation());
  if (leftFoot && rightFoot) _feetInitialPosition = (leftFoot->Position() + rightFoot->Position()) * 0.5f;
}

void BaseRagdollBehavior::SetRigidbodies(bool enable) {
  // Lists that are still empty are searched again, which also covers a call made before Wake has
  // filled them.
  if (_rigidbodies.empty() || _colliders.empty() || _joints.empty()) {
    const engine::GameObject& object = GetGameObject();
    if (_rigidbodies.empty()) _rigidbodies = Handles(object.GetComponentsInChildren<engine::Rigidbody>());
    if (_colliders.empty()) _colliders = Handles(object.GetComponentsInChildren<engine::Collider>());
    if (_joints.empty()) _joints = Handles(object.GetComponentsInChildren<engine::CharacterJoint>());
  }
  for (const auto& handle : _rigidbodies) {
    engine::Rigidbody* body = handle.Get();
    if (body == nullptr) continue;
    body->SetIsKinematic(!enable);
    body->SetDetectCollisions(enable);
    // Both velocities are cleared in either direction, so a ragdoll starts from rest and old
    // motion is not carried into the next one.
    body->SetVelocity(Vector3::zero);
    body->SetAngularVelocity(Vector3::zero);
  }
  for (const auto& handle : _colliders) {
    engine::Collider* collider = handle.Get();
    if (collider != nullptr && !IsIgnored(*collider)) collider->SetEnabled(enable);
  }
  for (const auto& handle : _joints) {
    if (engine::CharacterJoint* joint = handle.Get()) joint->SetEnableCollision(enable);
  }
}

void BaseRagdollBehavior::Transition(bool enable) {
  engine::Animator* animator = _animator.Get();
  if (enable) {
    ragdollState = RagdollState::Ragdoll;
    // The pose must be read while the model is still attached and animated; the None transition
    // later restores its local part.
    StoreBonesData();
    if (animator != nullptr) animator->SetEnabled(false);
    GetTransform().SetParent(nullptr, true);
    return;
  }
  // These two steps come before StoreBonesData below, because ResetParentPosition needs the hips
  // pose from the start of the ragdoll, which that call overwrites.
  ResetParentPosition();
  SnapToGround();
  if (transitionType == TransitionType::None) {
    // Starts at 1, so the first transform in the list keeps the placement it has just been given.
    // Local poses are used, so the bones return to their animated shape wherever the body came to
    // rest.
    for (std::size_t i = 1; i < _bones.size() && i < _bonesLocalPoses.size(); ++i) {
      if (Transform* bone = _bones[i].Get()) {
        bone->SetLocalRotation(_bonesLocalPoses[i].rotation);
        bone->SetLocalPosition(_bonesLocalPoses[i].position);
      }
    }
    if (animator != nullptr) animator->SetEnabled(true);
    GetTransform().SetParent(_parent.Get(), true);
    ragdollState = RagdollState::Animator;
    return;
  }
  _blendTime = 0;
  ragdollState = RagdollState::Blend;
  // Stores the lying pose before the animator is enabled, since the animator will then write its
  // own pose to the bones.
  StoreBonesData();
  if (animator != nullptr) animator->SetEnabled(true);
  if (transitionType == TransitionType::Animated) GetUpAnimation();
  // The blend poses the body from its hips and head; without them it could
  // never end and the model would stay detached.
  if (!hips || !head) FinishBlend();
}

void BaseRagdollBehavior::FinishBlend() {
  if (Transform* parent = _parent.Get()) {
    // The parent takes the model's rotation before the model is attached; turning it afterwards
    // would turn the model a second time.
    parent->SetRotation(GetTransform().Rotation());
    GetTransform().SetParent(parent, true);
  }
  ragdollState = RagdollState::Animator;
}

void BaseRagdollBehavior::LateUpdate() {
  if (ragdollState != RagdollState::Blend) return;
  Transform* hipsBone = hips.Get();
  Transform* headBone = head.Get();
  // _blendTime is infinite until a Transition resets it, so a Blend state set in some other way
  // finishes at the first late update.
  if (hipsBone == nullptr || headBone == nullptr || _blendTime > transitionDuration) {
    FinishBlend();
    return;
  }
  SnapToGround();
  if (leftFoot && rightFoot) {
    // Both directions end at the current head: u starts at the stored midpoint of the feet, w at
    // the present one. Turning the model from w to u lines the animated body up with the stored
    // feet. For w = (0, 0, 1) and u = (1, 0, 0) that is a quarter turn about the vertical.
    const Vector3 h = headBone->Position();
    const Vector3 u = Flat(h - _feetInitialPosition);
    const Vector3 w = Flat(h - (leftFoot->Position() + rightFoot->Position()) * 0.5f);
    Transform& self = GetTransform();
    self.SetRotation(self.Rotation() * Quaternion::FromToRotation(w, u));
  }
  // Weight of the stored pose. With a duration of 0.5 it is 1 at time 0, 0.75 at 0.125 and 0 at
  // 0.5, where the animation has taken over completely.
  const float f = engine::Mathf::Clamp01(1.0f - _blendTime / transitionDuration);
  for (std::size_t i = 0; i < _bones.size() && i < _bonesPoses.size(); ++i) {
    Transform* bone = _bones[i].Get();
    if (bone == nullptr) continue;
    // Only the hips blend their position; other bones are carried by their parents, so limb
    // lengths stay fixed. Rotations are world rotations set in list order, so a parent listed
    // after its child would turn that child again.
    if (bone == hipsBone) bone->SetPosition(Vector3::Lerp(bone->Position(), _bonesPoses[i].position, f));
    bone->SetRotation(Quaternion::Slerp(bone->Rotation(), _bonesPoses[i].rotation, f));
  }
  // Advanced after posing, so the first blended frame shows the stored pose at full weight.
  _blendTime += static_cast<float>(engine::Time::Current().DeltaTime());
}

void BaseRagdollBehavior::ResetParentPosition() {
  Transform* hipsBone = hips.Get();
  // Without a stored hips pose, as when the ragdoll is switched off before it was ever on, there
  // is no offset to apply.
  if (hipsBone == nullptr || !leftFoot || !rightFoot || !_hipsInitialPose) return;
  const Vector3 a = hipsBone->Position();
  const Vector3 i = _hipsInitialPose->position;
  // Moves the horizontal travel of the hips to the model and the main body. If the hips went from
  // x 2 to x 5, delta is 3: the hips are set back to 2, then the model moves by 3 and carries them
  // to 5 again. The character thus ends up where the body fell.
  const Vector3 delta(a.x - i.x, 0, a.z - i.z);
  hipsBone->SetPosition(Vector3(i.x, a.y, i.z));
  GetTransform().SetPosition(GetTransform().Position() + delta);
  if (engine::Rigidbody* body = _parentRigidbody.Get()) {
    Transform& main = body->GetTransform();
    main.SetPosition(main.Position() + delta);
  }
}

void BaseRagdollBehavior::SnapToGround() {
  const Transform* hipsBone = hips.Get();
  if (hipsBone == nullptr) return;
  // Without game data or a walkable mask this stays 0 and names no layer.
  std::uint32_t mask = 0;
  if (const BaseGameData* data = gameData(); data != nullptr && data->walkableLayerMask) {
    mask = MaskBits(data->walkableLayerMask->value());
  }
  Transform& self = GetTransform();
  engine::RaycastHit hit;
  // Only the height is taken from the hit; when the ray finds nothing, the model keeps its height.
  if (engine::Physics::Raycast(hipsBone->Position(), Vector3::down, &hit, kGroundRayLength, mask)) {
    const Vector3 position = self.Position();
    self.SetPosition(Vector3(position.x, hit.point.y, position.z));
  }
  // The main body moves only while the model is detached, since moving an attached parent would
  // drag the model along. This also runs when the ray missed.
  if (engine::Rigidbody* body = _parentRigidbody.Get(); body != nullptr && self.Parent() != _parent.Get()) {
    body->GetTransform().SetPosition(self.Position() + _parentInitialHeight);
  }
}

void BaseRagdollBehavior::SetParentState(bool enable) {
  if (engine::Rigidbody* body = _parentRigidbody.Get(); disableParentRigidbody && body != nullptr) {
    // A kinematic main body stays put while the bones fall; switching the ragdoll off returns it
    // to physics.
    body->SetIsKinematic(enable);
  }
  if (!disableParentColliders) return;
  for (const auto& handle : _parentColliders) {
    if (engine::Collider* collider = handle.Get()) collider->SetEnabled(!enable);
  }
}

void BaseRagdollBehavior::GetUpAnimation() {
  const Transform* headBone = head.Get();
  if (headBone == nullptr) return;
  // A head whose forward axis points down gives a dot product of 1 and picks the front state;
  // pointing up gives -1 and picks the back one. Exactly sideways gives 0, which counts as face
  // up.
  const bool faceDown = Vector3::Dot(headBone->Forward(), Vector3::down) > 0;
  const std::string& state = faceDown ? frontAnimation : backAnimation;
  if (engine::Animator* animator = _animator.Get(); animator != nullptr && !state.empty()) {
    animator->Play(state, -1, 0.0f);
  }
}

bool BaseRagdollBehavior::HasAllBodyParts() const {
  return head && hips && spine && leftShoulder && leftArm && leftForeArm && leftHand && rightShoulder && rightArm &&
         rightForeArm && rightHand && leftUpLeg && leftLeg && leftFoot && rightUpLeg && rightLeg && rightFoot;
}

}  // namespace vesk
