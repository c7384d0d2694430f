#pragma once
// The physics world of one engine context (Engine::State<PhysicsWorld>()),
// on Bullet: it owns the Bullet world and runs, in every fixed step, the
// physics step (FramePhase::PhysicsStep) and then the collision and trigger
// callbacks (FramePhase::Collisions). Rigid bodies, colliders and joints
// register themselves; game code uses Physics and the components, not this
// class. Bullet objects are created and destroyed here only.
//
// Collision filtering: two colliders may touch when at least one belongs to
// a dynamic body (or, for triggers, to any body), neither belongs to a body
// with DetectCollisions off, they are not on the same body, and their
// layers collide. The layer of a body's compound is that of the body's
// object; queries test each collider's own layer.
//
// Thread: main thread only.

#include <cstdint>
#include <functional>
#include <utility>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ContactPoint.h"
#include "engine/physics/DebugLine.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

class btCollisionObject;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
struct btOverlapFilterCallback;

namespace engine {

class CharacterJoint;
class Collider;
class CollisionListener;
class Component;
class ComponentType;
class GameObject;
class Rigidbody;

class PhysicsWorld {
 public:
  static constexpr float kFriction = 0.6f;
  static constexpr float kRestitution = 0.0f;
  // Contacts closer than this (m) count as touching for collision events.
  static constexpr float kContactDistance = 0.01f;
  static constexpr float kMaximumRayDistance = 1.0e6f;

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of the current context, made on first use; asserts a context.
  static PhysicsWorld& Current();

  Vector3 Gravity() const { return _gravity; }
  void SetGravity(const Vector3& gravity);

  bool GetIgnoreLayerCollision(int a, int b) const;
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool LayersCollide(int a, int b) const { return (_layerMask[a & 31] >> (b & 31)) & 1u; }

  bool queriesHitTriggers = true;

  bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
               std::uint32_t layerMask, QueryTriggerInteraction triggers);

  // Collider outlines and current contact points.
  std::vector<DebugLine> DebugLines();

  // One physics step of `seconds` and the write-back; then DeliverEvents.
  // The frame runs both in each fixed step; tests may call them directly.
  void Step(float seconds);
  void DeliverEvents();

  btDiscreteDynamicsWorld& Bullet() { return *_world; }

  // --- Registration (components) ---
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void AddJoint(CharacterJoint& joint);
  void RemoveJoint(CharacterJoint& joint);
  // Something about attachments changed (a body came or went): every
  // collider finds its body again before the next step or query.
  void MarkAttachmentsDirty() { _attachmentsDirty = true; }
  void MarkBodyDirty(Rigidbody& body);
  void MarkColliderDirty(Collider& collider);
  void MarkJointsDirty() { _jointsDirty = true; }
  // Brings Bullet up to date with the components (before steps and queries).
  void Flush();
  // Takes the body's joints out of Bullet; they reconnect at the next flush.
  void DisconnectJoints(Rigidbody& body);
  // Drops the cached pairs of a collision object (after a filter change).
  void RefreshPairs(btCollisionObject& object);

  std::size_t BodyCount() const { return _bodies.size(); }
  // The collider of a body's shape at a compound child index (any index
  // for a single-collider body), or null.
  Collider* ColliderAt(const Rigidbody& body, int child) const;

 private:
  struct PairKey {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    friend auto operator<=>(const PairKey&, const PairKey&) = default;
  };
  struct ContactPair {
    Handle<Collider> a;
    Handle<Collider> b;
    bool trigger = false;
    std::uint32_t firstContact = 0;
    std::uint32_t contactCount = 0;
  };
  struct RawContact {
    Vector3 point;
    Vector3 normalOnB;
    float distance = 0.0f;
  };

  void ResolveAttachments();
  void AttachCollider(Collider& collider, Rigidbody* body);
  bool ChainChanged(const Collider& collider) const;
  void RebuildBody(Rigidbody& body);
  void RebuildCollider(Collider& collider);
  void RemoveBodyFromBullet(Rigidbody& body);
  void AddBodyToBullet(Rigidbody& body);
  void RemoveColliderObject(Collider& collider);
  void ConnectJoint(CharacterJoint& joint);
  void DisconnectJoint(CharacterJoint& joint);
  void SyncFromTransforms();
  void FollowChildColliders(Rigidbody& body, const Vector3& position, const Quaternion& rotation);
  void WriteBack();
  void CollectPairs();
  void Deliver(const ContactPair& pair, int kind);
  // Whether components of this class receive collision hooks (cached per class).
  bool IsListenerType(const Component& component);
  bool HasListeners(const GameObject& object);
  void CallListeners(GameObject& object, const Collider& self, const std::function<void(CollisionListener&)>& call);
  Collider* ColliderOf(const btCollisionObject& object, int childIndex) const;

  Engine& _engine;
  std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
  std::unique_ptr<btCollisionDispatcher> _dispatcher;
  std::unique_ptr<btBroadphaseInterface> _broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
  std::unique_ptr<btDiscreteDynamicsWorld> _world;
  std::unique_ptr<btOverlapFilterCallback> _filter;

  Vector3 _gravity{0.0f, -9.81f, 0.0f};
  std::uint32_t _layerMask[32];

  std::vector<Rigidbody*> _bodies;  // kept parents first after each sort
  std::vector<Collider*> _colliders;
  std::vector<CharacterJoint*> _joints;
  std::vector<Rigidbody*> _dirtyBodies;
  std::vector<Collider*> _dirtyColliders;
  std::vector<Rigidbody*> _spareBodies;
  std::vector<Collider*> _spareColliders;
  // One collider's place in a body being rebuilt (RebuildBody's buffer).
  struct ShapePart {
    Collider* collider;
    Vector3 position;
    Quaternion rotation;
    float volume;
  };
  std::vector<ShapePart> _shapeParts;
  bool _attachmentsDirty = false;
  bool _jointsDirty = false;
  bool _flushing = false;

  // This step's and the last step's touching pairs, sorted by key: plain
  // vectors, so a step with as many pairs as before allocates nothing.
  using PairList = std::vector<std::pair<PairKey, ContactPair>>;
  static bool Contains(const PairList& pairs, const PairKey& key);
  PairList _pairs;
  PairList _previousPairs;
  // The contact points handed to collision hooks, kept to reuse their storage.
  std::vector<ContactPoint> _contactPoints;
  std::vector<RawContact> _contacts;
  std::vector<ContactPair> _events[3];
  std::vector<std::pair<const ComponentType*, bool>> _listenerTypes;

  Engine::PhaseHandlerId _stepHandler = 0;
  Engine::PhaseHandlerId _collisionHandler = 0;
};

}  // namespace engine
