#pragma once
// Switches a jointed humanoid body between animation and physics. Sits on
// the object of the character's animated model, below the character's main
// body; the bones below it carry their own rigid bodies, colliders and
// character joints, dormant (kinematic, no collisions, colliders off) from
// wake until the ragdoll is switched on.
//
// On: the animated pose is stored, the animator stops, the model detaches
// from the character and falls on its own while the main body is frozen.
// Off: back to the stored pose at once (None) or blended from the lying pose
// into the animation in the late update over `transitionDuration` seconds of
// scaled time (Smooth, Animated: the latter also plays a get-up state); the
// model is attached again when the blend ends. A blend that lacks the hips
// or the head ends at once.
//
// Ownership: the engine owns every object; this component keeps weak
// handles and its own stored poses (replaced at each StoreBonesData).
// Thread: main thread only.

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "framework/VeskBehavior.h"

namespace vesk {

class BaseRagdollBehavior : public VeskBehavior {
 public:
  enum class TransitionType { None = 0, Smooth = 1, Animated = 2 };
  enum class RagdollState { Animator = 0, Ragdoll = 1, Blend = 2 };

  // A world or local pose of one transform.
  class Pose {
   public:
    Pose() = default;
    Pose(const engine::Vector3& position_, const engine::Quaternion& rotation_)
        : position(position_), rotation(rotation_) {}
    engine::Vector3 position;
    engine::Quaternion rotation = engine::Quaternion::identity;
  };

  TransitionType transitionType = TransitionType::Animated;
  RagdollState ragdollState = RagdollState::Animator;
  // Seconds of scaled time.
  float transitionDuration = 0.5f;
  // Animator states played when getting up face down / face up.
  std::string frontAnimation = "Get Up Front";
  std::string backAnimation = "Get Up Back";
  // Never switched, never counted as the main body's.
  std::vector<engine::Handle<engine::Collider>> ignoreColliders;
  bool disableParentRigidbody = true;
  bool disableParentColliders = true;

  engine::Handle<engine::Transform> head, hips, spine;
  engine::Handle<engine::Transform> leftShoulder, leftArm, leftForeArm, leftHand;
  engine::Handle<engine::Transform> rightShoulder, rightArm, rightForeArm, rightHand;
  engine::Handle<engine::Transform> leftUpLeg, leftLeg, leftFoot;
  engine::Handle<engine::Transform> rightUpLeg, rightLeg, rightFoot;

  static void DeclareFields(engine::FieldListBuilder& f);

  virtual void GetParentColliders();
  // From the humanoid avatar when there is one, else by the bones' names
  // (a later match overwrites an earlier one).
  virtual void GetBodyParts();
  void Enable() { SetRagdoll(true); }
  void Disable() { SetRagdoll(false); }
  // Ignored while the application is not playing.
  virtual void SetRagdoll(bool enable);
  virtual void PushAll(const engine::Vector3& force, engine::ForceMode forceMode);
  // Only the bone body nearest to `origin` (the first among equals).
  virtual void PushFrom(const engine::Vector3& origin, const engine::Vector3& force, engine::ForceMode forceMode);
  virtual void StoreBonesData();
  virtual void SetRigidbodies(bool enable);
  virtual void Transition(bool enable);
  virtual void ResetParentPosition();
  virtual void SetParentState(bool enable);
  virtual void GetUpAnimation();
  // Puts the model, and the main body while the model is detached, on the
  // walkable ground below the hips (a 200-unit ray).
  void SnapToGround();
  bool HasAllBodyParts() const;

  // The bone bodies and the main body's colliders, as gathered.
  const std::vector<engine::Handle<engine::Rigidbody>>& rigidbodies() const { return _rigidbodies; }
  const std::vector<engine::Handle<engine::Collider>>& parentColliders() const { return _parentColliders; }

  static constexpr float kGroundRayLength = 200.0f;

 protected:
  void Wake() override;
  void LateUpdate() override;

 private:
  bool IsIgnored(const engine::Collider& collider) const;
  // Ends a blend: attaches the model to the character again.
  void FinishBlend();

  engine::Handle<engine::Animator> _animator;
  std::vector<engine::Handle<engine::Rigidbody>> _rigidbodies;
  std::vector<engine::Handle<engine::CharacterJoint>> _joints;
  std::vector<engine::Handle<engine::Collider>> _colliders;
  engine::Handle<engine::Transform> _parent;
  engine::Handle<engine::Rigidbody> _parentRigidbody;
  engine::Vector3 _parentInitialHeight;
  std::vector<engine::Handle<engine::Collider>> _parentColliders;
  std::vector<engine::Handle<engine::Transform>> _bones;
  std::vector<Pose> _bonesPoses;
  std::vector<Pose> _bonesLocalPoses;
  // None until the hips' pose was first stored.
  std::optional<Pose> _hipsInitialPose;
  engine::Vector3 _feetInitialPosition;
  float _blendTime = std::numeric_limits<float>::infinity();
};

}  // namespace vesk
