/*
 * Mirrors the engine's bodies, colliders and character joints into a Bullet world and carries the
 * results back. Adding or changing an object queues work, which Flush applies in order:
 * attachments, collider shapes, the bodies made of those shapes, then the joints between bodies.
 * Step flushes, copies moved transforms in, simulates and writes poses back. The collision phase
 * then compares the step's contact pairs with those of the step before to send enter, stay and
 * exit events. Raycasts and the debug view flush and sync too, so they see moves made since the
 * last step.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofConstraint.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/GuardedCall.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// User index of Bullet collision objects: what the user pointer is.
constexpr int kBodyObject = 1;
constexpr int kColliderObject = 2;

// What a Bullet object stands for. A body's object may hold several colliders, so its `collider`
// stays null and its layer is that of the body's game object. Triggers and static colliders have a
// Bullet object of their own and report their own layer.
struct ObjectInfo {
  Rigidbody* body = nullptr;
  Collider* collider = nullptr;  // own-object colliders only
  bool trigger = false;
  int layer = 0;
};

ObjectInfo InfoOf(const btCollisionObject& object) {
  ObjectInfo info;
  if (object.getUserIndex() == kBodyObject) {
    info.body = static_cast<Rigidbody*>(object.getUserPointer());
    info.layer = info.body->GetGameObject().Layer();
  } else if (object.getUserIndex() == kColliderObject) {
    info.collider = static_cast<Collider*>(object.getUserPointer());
    info.body = info.collider->AttachedRigidbody();
    info.trigger = info.collider->IsTrigger();
    info.layer = info.collider->GetGameObject().Layer();
  }
  return info;
}

void SetPose(btRigidBody& body, const btTransform& pose, bool kinematic) {
  if (kinematic) {
    // The step derives the kinematic velocity from the move.
    body.setWorldTransform(pose);
  } else {
    // This call also turns the inertia tensor to the new rotation. Velocities are left alone, so a
    // body moved by the game keeps its motion.
    body.setCenterOfMassTransform(pose);
    body.setInterpolationWorldTransform(pose);
  }
}

// Bullet places a body by its center of mass, the engine by its object's origin. With position (1,
// 0, 0), no rotation and center (0, 0.5, 0), the Bullet origin is (1, 0.5, 0). WriteBack does the
// reverse.
btTransform BodyPose(const Vector3& position, const Quaternion& rotation, const Vector3& centerOfMass) {
  const Quaternion q = Quaternion::Normalize(rotation);
  return btTransform(ToBullet(q), ToBullet(position + q * centerOfMass));
}

// Number of parents above a transform; a root has depth 0. SyncFromTransforms orders bodies by it.
int DepthOf(const Transform& transform) {
  int depth = 0;
  for (const Transform* t = transform.Parent(); t != nullptr; t = t->Parent()) ++depth;
  return depth;
}

}  // namespace

// Decides which overlapping pairs Bullet keeps. Bullet asks when it finds a pair, not in each
// step, so a change to anything read here takes effect on cached pairs only after RefreshPairs or
// a rebuild puts the object in again.
struct LayerFilter final : btOverlapFilterCallback {
  explicit LayerFilter(const PhysicsWorld& world_) : world(world_) {}
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
    const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    if (a == nullptr || b == nullptr) return false;
    const ObjectInfo ia = InfoOf(*a);
    const ObjectInfo ib = InfoOf(*b);
    if (ia.body == nullptr && ib.body == nullptr) return false;
    // Keeps a trigger from touching the body that carries it.
    if (ia.body == ib.body) return false;
    if ((ia.body && !ia.body->DetectCollisions()) || (ib.body && !ib.body->DetectCollisions())) return false;
    // Two solid objects need a dynamic one between them, since nothing else could be pushed.
    // Triggers are exempt: a kinematic body against a static trigger is kept.
    if (!ia.trigger && !ib.trigger) {
      const bool dynamicA = ia.body && !ia.body->IsKinematic();
      const bool dynamicB = ib.body && !ib.body->IsKinematic();
      if (!dynamicA && !dynamicB) return false;
    }
    return world.LayersCollide(ia.layer, ib.layer);
  }
  const PhysicsWorld& world;
};

// Bullet borrows the configuration, dispatcher, broadphase, solver and filter by raw pointer, so
// they are owned here and made before what uses them. Every layer pair collides at first, as all
// bits are set.
PhysicsWorld::PhysicsWorld(Engine& engine) : _engine(engine) {
  for (auto& mask : _layerMask) mask = ~0u;
  _configuration = std::make_unique<btDefaultCollisionConfiguration>();
  _dispatcher = std::make_unique<btCollisionDispatcher>(_configuration.get());
  _broadphase = std::make_unique<btDbvtBroadphase>();
  _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  _world = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                     _configuration.get());
  _filter = std::make_unique<LayerFilter>(*this);
  _world->getPairCache()->setOverlapFilterCallback(_filter.get());
  _world->setGravity(ToBullet(_gravity));
  _stepHandler = engine.AddPhaseHandler(FramePhase::PhysicsStep, [this] {
    Step(static_cast<float>(_engine.GetTime().FixedDeltaTime()));
  });
  _collisionHandler = engine.AddPhaseHandler(FramePhase::Collisions, [this] { DeliverEvents(); });
}

// Takes things apart in order of dependence: constraints refer to bodies, and bodies refer to
// colliders' shapes. Components may outlive this world, so their _world is cleared, which makes a
// later Remove call return at once.
PhysicsWorld::~PhysicsWorld() {
  _engine.RemovePhaseHandler(_stepHandler);
  _engine.RemovePhaseHandler(_collisionHandler);
  for (CharacterJoint* joint : _joints) {
    DisconnectJoint(*joint);
    joint->_world = nullptr;
  }
  for (Rigidbody* body : _bodies) {
    RemoveBodyFromBullet(*body);
    body->_world = nullptr;
  }
  for (Collider* collider : _colliders) {
    RemoveColliderObject(*collider);
    collider->_world = nullptr;
    collider->_body = nullptr;
  }
  // The pair cache holds a raw pointer to the filter; it is dropped before the members are
  // destroyed.
  _world->getPairCache()->setOverlapFilterCallback(nullptr);
}

PhysicsWorld& PhysicsWorld::Current() {
  Engine* engine = Engine::Current();
  assert(engine != nullptr && "physics needs an engine context");
  return engine->State<PhysicsWorld>();
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
  _gravity = gravity;
  _world->setGravity(ToBullet(gravity));
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return !LayersCollide(a, b);
}

// Keeps the matrix symmetric by changing both rows: ignoring 3 and 8 clears bit 8 of row 3 and bit
// 3 of row 8. A layer outside 0 to 31 is logged and changes nothing, which also keeps the shifts
// and the array index in range.
void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Error("Layer must be in the range 0 to 31");
    return;
  }
  if (ignore) {
    _layerMask[a] &= ~(1u << b);
    _layerMask[b] &= ~(1u << a);
  } else {
    _layerMask[a] |= 1u << b;
    _layerMask[b] |= 1u << a;
  }
  // Pairs found under the old matrix stay cached until dropped.
  for (Rigidbody* body : _bodies) {
    if (body->_inWorld) RefreshPairs(*body->_body);
  }
  for (Collider* collider : _colliders) {
    if (collider->_inWorld) RefreshPairs(*collider->_object);
  }
}

void PhysicsWorld::RefreshPairs(btCollisionObject& object) {
  if (object.getBroadphaseHandle() == nullptr) return;
  // A new broadphase proxy finds its overlaps at once, through the filter.
  if (object.getUserIndex() == kBodyObject) {
    // Bodies go through the rigid body calls because the dynamics world keeps its own list of
    // bodies to integrate. Removal also drops the object's cached pairs and contacts.
    auto& body = static_cast<btRigidBody&>(object);
    _world->removeRigidBody(&body);
    _world->addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  } else {
    _world->removeCollisionObject(&object);
    _world->addCollisionObject(&object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  }
}

// --- Registration ---

void PhysicsWorld::AddBody(Rigidbody& body) {
  if (body._world == this) return;
  body._world = this;
  body._removed = false;
  body._index = _bodies.size();
  _bodies.push_back(&body);
  // A flag left over from an earlier registration would make MarkBodyDirty return without queuing
  // the body.
  body._shapeDirty = false;
  MarkBodyDirty(body);
  // The new body may lie between existing colliders and the body they use now, so the search for
  // attachments must run for all of them.
  _attachmentsDirty = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
  if (body._world != this) return;
  body._removed = true;
  RemoveBodyFromBullet(body);
  const std::size_t index = body._index;
  assert(index < _bodies.size() && _bodies[index] == &body);
  // The last body fills the gap, so removal needs no shifting: taking index 1 out of four moves
  // the body at 3 to 1. _index must follow, as later removals rely on it.
  _bodies[index] = _bodies.back();
  _bodies[index]->_index = index;
  _bodies.pop_back();
  std::erase(_dirtyBodies, &body);
  // Its colliders move to the next body up, or become static.
  for (Collider* collider : _colliders) {
    // All colliders are searched, since a body's own list leaves out the triggers attached to it.
    if (collider->_body == &body) {
      // The link is cut before marking, because MarkColliderDirty would otherwise queue the
      // departing body again.
      collider->_body = nullptr;
      MarkColliderDirty(*collider);
    }
  }
  body._colliders.clear();
  body._shapeColliders.clear();
  body._world = nullptr;
  _attachmentsDirty = true;
}

void PhysicsWorld::AddCollider(Collider& collider) {
  if (collider._world == this) return;
  collider._world = this;
  collider._index = _colliders.size();
  _colliders.push_back(&collider);
  collider._body = nullptr;
  collider._chain.clear();
  collider._shapeDirty = false;
  MarkColliderDirty(collider);
  _attachmentsDirty = true;
}

// Once this returns, Bullet no longer reads the collider's shape, so the caller may destroy the
// collider. Its body, if it was using the shape, is out of Bullet with an empty shape until the
// next flush rebuilds it.
void PhysicsWorld::RemoveCollider(Collider& collider) {
  if (collider._world != this) return;
  RemoveColliderObject(collider);
  if (Rigidbody* body = collider._body) {
    std::erase(body->_colliders, &collider);
    // The compound still points at this collider's shape: rebuild it now.
    if (std::find(body->_shapeColliders.begin(), body->_shapeColliders.end(), &collider) !=
        body->_shapeColliders.end()) {
      RemoveBodyFromBullet(*body);
      body->_shapeColliders.clear();
      if (body->_compound) body->_compound.reset();
      body->_body->setCollisionShape(body->_emptyShape.get());
    }
    MarkBodyDirty(*body);
  }
  const std::size_t index = collider._index;
  assert(index < _colliders.size() && _colliders[index] == &collider);
  _colliders[index] = _colliders.back();
  _colliders[index]->_index = index;
  _colliders.pop_back();
  std::erase(_dirtyColliders, &collider);
  collider._shapeDirty = false;
  collider._body = nullptr;
  collider._chain.clear();
  collider._world = nullptr;
}

void PhysicsWorld::AddJoint(CharacterJoint& joint) {
  if (joint._world == this) return;
  joint._world = this;
  joint._index = _joints.size();
  _joints.push_back(&joint);
  _jointsDirty = true;
}

void PhysicsWorld::RemoveJoint(CharacterJoint& joint) {
  if (joint._world != this) return;
  // The constraint is freed while the joint still knows its bodies, so their pair can be
  // refreshed.
  DisconnectJoint(joint);
  const std::size_t index = joint._index;
  assert(index < _joints.size() && _joints[index] == &joint);
  _joints[index] = _joints.back();
  _joints[index]->_index = index;
  _joints.pop_back();
  joint._world = nullptr;
}

void PhysicsWorld::MarkBodyDirty(Rigidbody& body) {
  // The flag keeps a body from being listed twice, however often it changes between flushes.
  if (body._world != this || body._shapeDirty) return;
  body._shapeDirty = true;
  _dirtyBodies.push_back(&body);
}

void PhysicsWorld::MarkColliderDirty(Collider& collider) {
  if (collider._world != this) return;
  if (!collider._shapeDirty) {
    collider._shapeDirty = true;
    _dirtyColliders.push_back(&collider);
  }
  // A solid collider's shape is part of its body's shape, so the body must be rebuilt too. A
  // trigger has its own Bullet object and leaves the body as it is.
  if (collider._body != nullptr && !collider._isTrigger) MarkBodyDirty(*collider._body);
}

// --- Bringing Bullet up to date ---

void PhysicsWorld::Flush() {
  // A nested call returns at once, so code reached from a rebuild cannot start a second pass over
  // the lists being worked on.
  if (_flushing) return;
  _flushing = true;
  for (Rigidbody* body : _bodies) {
    // Activation is polled here: a body that became active is queued for building, and one that
    // became inactive leaves Bullet. Either way the colliders below may now belong to a different
    // body.
    const bool active = body->GetGameObject().ActiveInHierarchy();
    if (active && !body->_inWorld && !body->_shapeDirty) {
      MarkBodyDirty(*body);
      _attachmentsDirty = true;
    } else if (!active && body->_inWorld) {
      RemoveBodyFromBullet(*body);
      _attachmentsDirty = true;
    }
  }
  // Runs after the activation check because its search skips inactive bodies, and before the
  // rebuilds because it adds to both dirty lists.
  ResolveAttachments();
  if (!_dirtyBodies.empty() || !_dirtyColliders.empty()) {
    // Bodies let go of their colliders' shapes before those are rebuilt.
    for (Rigidbody* body : _dirtyBodies) {
      RemoveBodyFromBullet(*body);
      body->_body->setCollisionShape(body->_emptyShape.get());
      body->_compound.reset();
      body->_shapeColliders.clear();
    }
    // The dirty lists and their spares trade storage, so rebuilding (a
    // capsule's height changing every step, say) allocates nothing here.
    std::vector<Collider*> colliders;
    colliders.swap(_spareColliders);
    colliders.swap(_dirtyColliders);
    // Works on a local list, so a collider marked during the loop goes into _dirtyColliders for
    // the next flush and does not disturb the iteration.
    for (Collider* collider : colliders) RebuildCollider(*collider);
    colliders.clear();
    _spareColliders.swap(colliders);
    std::vector<Rigidbody*> bodies;
    bodies.swap(_spareBodies);
    bodies.swap(_dirtyBodies);
    // Bodies come after colliders because RebuildBody takes the new shapes from them.
    for (Rigidbody* body : bodies) RebuildBody(*body);
    bodies.clear();
    _spareBodies.swap(bodies);
  }
  if (_jointsDirty) {
    _jointsDirty = false;
    for (CharacterJoint* joint : _joints) {
      if (joint->_dirty) DisconnectJoint(*joint);
      // A joint that cannot connect yet, say because a body is inactive, stays without a
      // constraint. RebuildBody sets _jointsDirty again when a body enters the world, which gives
      // it another try.
      if (!joint->_constraint) ConnectJoint(*joint);
    }
  }
  _flushing = false;
}

// Tells whether the parents recorded by AttachCollider still lead from the collider to its body,
// or to a root if it has none. For a chain of arm and body, moving the arm elsewhere makes its
// parent differ from the second entry. A recorded pointer is followed only once it equals a
// current parent, so one left by a destroyed object is compared but not read.
bool PhysicsWorld::ChainChanged(const Collider& collider) const {
  const Transform* t = &collider.GetTransform();
  for (const Transform* expected : collider._chain) {
    if (t->Parent() != expected) return true;
    t = expected;
  }
  if (collider._body == nullptr) return t->Parent() != nullptr;
  return t != &collider._body->GetTransform();
}

void PhysicsWorld::ResolveAttachments() {
  const bool all = _attachmentsDirty;
  _attachmentsDirty = false;
  for (Collider* collider : _colliders) {
    // Scale is baked into the shape, and a scale change anywhere up the hierarchy alters it.
    // Comparing with the scale last built finds this without a notification.
    if (!collider->_shapeDirty && !SameBits(collider->AbsoluteScale(), collider->_builtScale)) {
      MarkColliderDirty(*collider);
    }
    const bool moved = ChainChanged(*collider);
    // The component search below is the costly part, so it is skipped while no body came or went
    // and the parents are unchanged.
    if (!all && !moved) continue;
    Rigidbody* found = nullptr;
    // The nearest usable body wins, starting at the collider's own object. Inactive bodies and
    // those being removed are passed over, so the collider falls through to a body higher up or
    // becomes static.
    for (GameObject* object = &collider->GetGameObject(); object != nullptr; object = object->ParentObject()) {
      Rigidbody* body = object->GetComponent<Rigidbody>();
      if (body != nullptr && body->_world == this && !body->_removed && body->GetGameObject().ActiveInHierarchy()) {
        found = body;
        break;
      }
    }
    if (found != collider->_body || moved || collider->_chain.empty()) AttachCollider(*collider, found);
    // A new place under the same body changes its offset in the compound.
    if (moved) MarkColliderDirty(*collider);
  }
}

// Links a collider to its body, or to none, and records the parents in between for ChainChanged.
// Both the body that loses a solid collider and the one that gains it are queued for a rebuild.
void PhysicsWorld::AttachCollider(Collider& collider, Rigidbody* body) {
  if (collider._body != body) {
    if (Rigidbody* old = collider._body) {
      std::erase(old->_colliders, &collider);
      MarkBodyDirty(*old);
    }
    collider._body = body;
    // Triggers know their body through _body but stay out of its list, which feeds the body's
    // shape and mass center.
    if (body != nullptr && !collider._isTrigger) body->_colliders.push_back(&collider);
    MarkColliderDirty(collider);
  }
  collider._chain.clear();
  const Transform* stop = body ? &body->GetTransform() : nullptr;
  // On the body's own object there is nothing in between, and the chain stays empty.
  if (&collider.GetTransform() == stop) return;
  for (Transform* t = collider.GetTransform().Parent(); t != nullptr; t = t->Parent()) {
    collider._chain.push_back(t);
    if (t == stop) break;
  }
}

// Bullet holds the object by raw pointer, so it leaves the world before it is freed. Calling this
// without an object does nothing.
void PhysicsWorld::RemoveColliderObject(Collider& collider) {
  if (collider._inWorld) {
    _world->removeCollisionObject(collider._object.get());
    collider._inWorld = false;
  }
  collider._object.reset();
}

void PhysicsWorld::RebuildCollider(Collider& collider) {
  collider._shapeDirty = false;
  RemoveColliderObject(collider);
  // The old shape goes before BuildShape runs, since a mesh collider refills the arrays that shape
  // was reading.
  collider._shape.reset();
  // Set ahead of BuildShape, as the choice between a static and a moving shape depends on it.
  collider._buildStatic = collider._body == nullptr;
  collider._builtScale = collider.AbsoluteScale();
  collider._shape = collider.BuildShape(collider._builtScale);
  // A collider without a shape, such as one with an empty mesh, stays registered but has no Bullet
  // object.
  if (!collider._shape) return;
  if (collider._body != nullptr && !collider._isTrigger) return;  // part of its body's compound
  collider._object = std::make_unique<btCollisionObject>();
  btCollisionObject& object = *collider._object;
  object.setCollisionShape(collider._shape.get());
  object.setFriction(kFriction);
  object.setRestitution(kRestitution);
  if (collider._isTrigger) {
    // Bullet still finds contacts for such an object but does not push anything apart.
    // CollectPairs recognizes trigger contacts by this flag.
    object.setCollisionFlags(object.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  }
  object.setUserPointer(&collider);
  object.setUserIndex(kColliderObject);
  // With the synced pose recorded, SyncFromTransforms leaves the object alone until its transform
  // changes.
  collider._syncedPosition = collider.GetTransform().Position();
  collider._syncedRotation = collider.GetTransform().Rotation();
  object.setWorldTransform(ToBullet(collider.WorldCenter(), collider._syncedRotation));
  object.forceActivationState(DISABLE_DEACTIVATION);
  _world->addCollisionObject(&object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  collider._inWorld = true;
}

// Joints go first because a constraint must not outlast its bodies' stay in the world. The
// btRigidBody object itself is kept, so velocities survive a rebuild.
void PhysicsWorld::RemoveBodyFromBullet(Rigidbody& body) {
  if (!body._inWorld) return;
  DisconnectJoints(body);
  _world->removeRigidBody(body._body.get());
  body._inWorld = false;
}

// Gathers the collider shapes into one Bullet shape around the center of mass, then sets mass,
// flags and pose and adds the body again. The colliders' shapes must be current, which Flush
// ensures by rebuilding them first. A removed or inactive body ends up outside Bullet.
void PhysicsWorld::RebuildBody(Rigidbody& body) {
  body._shapeDirty = false;
  RemoveBodyFromBullet(body);
  if (body._removed || !body.GetGameObject().ActiveInHierarchy()) return;
  Transform& transform = body.GetTransform();
  const Vector3 position = transform.Position();
  const Quaternion rotation = Quaternion::Normalize(transform.Rotation());
  const Quaternion inverse = Quaternion::Inverse(rotation);

  std::vector<ShapePart>& parts = _shapeParts;
  parts.clear();
  parts.reserve(body._colliders.size());
  Vector3 weighted;
  float volume = 0.0f;
  for (Collider* collider : body._colliders) {
    if (!collider->_shape) continue;
    // Offsets are in world units in the body's rotated frame. Only rotation is undone, because
    // scale is already part of the shapes.
    ShapePart part{collider, inverse * (collider->WorldCenter() - position),
              Quaternion::Normalize(inverse * collider->GetTransform().Rotation()),
              collider->Volume(collider->AbsoluteScale())};
    weighted += part.position * part.volume;
    volume += part.volume;
    parts.push_back(part);
  }
  Vector3 center;
  // An explicit center wins. Otherwise it is the mean of the parts weighted by volume: volume 1 at
  // x = 0 and volume 3 at x = 2 give x = 6 / 4 = 1.5. With no volume to weigh by, the first part's
  // position serves, and with no parts the origin.
  if (body._centerOfMassSet) {
    center = body._centerOfMass;
  } else if (volume > 0.0f) {
    center = weighted / volume;
  } else if (!parts.empty()) {
    center = parts.front().position;
  }
  body._effectiveCenterOfMass = center;

  btCollisionShape* shape = body._emptyShape.get();
  body._shapeColliders.clear();
  body._compound.reset();
  // A lone shape that sits exactly at the center unrotated is used directly and saves the
  // compound. The absolute value is needed because q and -q are the same rotation. A difference by
  // rounding merely leads to a compound of one.
  if (parts.size() == 1 && SameBits(parts[0].position, center) &&
      std::fabs(parts[0].rotation.w) > 1.0f - 1e-7f) {
    shape = parts[0].collider->_shape.get();
    body._shapeColliders.push_back(parts[0].collider);
  } else if (!parts.empty()) {
    // More than eight children are worth a bounding tree inside the compound; fewer are tested one
    // by one.
    body._compound = std::make_unique<btCompoundShape>(parts.size() > 8);
    for (const ShapePart& part : parts) {
      // Children are placed relative to the center of mass, the origin of a Bullet body. They go
      // in the same order as _shapeColliders, so that a child index from Bullet finds its collider
      // in ColliderAt.
      body._compound->addChildShape(ToBullet(part.position - center, part.rotation), part.collider->_shape.get());
      body._shapeColliders.push_back(part.collider);
    }
    shape = body._compound.get();
  }
  btRigidBody& rb = *body._body;
  rb.setCollisionShape(shape);
  int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (body._isKinematic) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb.setMassProps(0.0f, btVector3(0, 0, 0));
  } else {
    btVector3 inertia(0, 0, 0);
    // The empty shape has no inertia to offer. A tenth of the mass per axis, 0.2 for a mass of 2,
    // lets a body without colliders still turn under torque.
    if (shape == body._emptyShape.get()) {
      inertia.setValue(0.1f * body._mass, 0.1f * body._mass, 0.1f * body._mass);
    } else {
      shape->calculateLocalInertia(body._mass, inertia);
    }
    rb.setMassProps(body._mass, inertia);
  }
  // Set after setMassProps, which marks a body of zero mass as static; a kinematic body must carry
  // the kinematic flag alone.
  rb.setCollisionFlags(flags);
  rb.updateInertiaTensor();
  rb.setFriction(kFriction);
  rb.setRestitution(kRestitution);
  rb.setUserPointer(&body);
  rb.setUserIndex(kBodyObject);
  // Bullet may not put the body to sleep, so contacts keep being reported while it rests.
  rb.forceActivationState(DISABLE_DEACTIVATION);
  const btTransform pose = BodyPose(position, rotation, center);
  rb.setCenterOfMassTransform(pose);
  // For a kinematic body the call above keeps the old pose here, and the step would read the
  // difference as motion.
  rb.setInterpolationWorldTransform(pose);
  body._syncedPosition = position;
  // The raw rotation is stored, not the normalized one, because SyncFromTransforms compares the
  // transform's own value.
  body._syncedRotation = transform.Rotation();
  body._dampingStep = -1.0f;
  body.ApplyFactors();
  body.ApplyContinuous();
  // The flag must be right before addRigidBody, which gives the world's gravity to dynamic bodies
  // that lack it.
  if (body._useGravity) {
    rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
  } else {
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  }
  _world->addRigidBody(&rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  // Comes after addRigidBody, which may have replaced the body's gravity.
  body.ApplyGravity();
  body._inWorld = true;
  // Removing the body cut its constraints; Flush connects joints after the bodies and restores
  // them in the same call.
  _jointsDirty = true;
}

// --- Joints ---

void PhysicsWorld::DisconnectJoints(Rigidbody& body) {
  for (CharacterJoint* joint : _joints) {
    if (joint->_constraint && (joint->_bodyA == &body || joint->_bodyB == &body)) DisconnectJoint(*joint);
  }
}

void PhysicsWorld::DisconnectJoint(CharacterJoint& joint) {
  // Putting body A in again is enough to renew the pair, since a pair goes when either of its
  // objects leaves.
  if (joint._constraint) {
    _world->removeConstraint(joint._constraint.get());
    joint._constraint.reset();
    // The pair between the bodies may have been filtered while joined.
    if (joint._bodyA && joint._bodyA->_inWorld) RefreshPairs(*joint._bodyA->_body);
    _jointsDirty = true;
  }
  joint._bodyA = nullptr;
  joint._bodyB = nullptr;
}

// Builds the constraint if the joint's body, and the connected body if there is one, are in
// Bullet. Without a connected body the joint holds on to a fixed point in the world. An early
// return leaves the joint without a constraint, and a later flush may try again.
void PhysicsWorld::ConnectJoint(CharacterJoint& joint) {
  joint._dirty = false;
  if (joint._removed || !joint.GetGameObject().ActiveInHierarchy()) return;
  Rigidbody* a = joint.GetComponent<Rigidbody>();
  if (a == nullptr || a->_world != this || !a->_inWorld) return;
  Rigidbody* b = joint._connectedBody.Get();
  if (b != nullptr && (b->_world != this || !b->_inWorld || b == a)) return;

  // The joint's frame in A's object space: origin at the anchor, x along
  // the twist axis, y along the swing axis.
  Transform& ta = a->GetTransform();
  const Vector3 scale = ta.LossyScale();
  Vector3 x = joint._axis.normalized();
  if (x.sqrMagnitude() < 1e-8f) x = Vector3::right;
  // Removes the part of the swing axis that lies along x, so the axes end up at right angles: x =
  // (1, 0, 0) with swing axis (1, 1, 0) gives y = (0, 1, 0).
  Vector3 y = joint._swingAxis - x * Vector3::Dot(joint._swingAxis, x);
  // A swing axis that is zero or parallel to x leaves nothing to normalize. Up replaces it, or
  // forward when x itself is nearly vertical.
  if (y.sqrMagnitude() < 1e-8f) y = std::fabs(x.y) < 0.9f ? Vector3::up - x * x.y : Vector3::forward - x * x.z;
  y = y.normalized();
  const Vector3 z = Vector3::Cross(x, y);
  // The arguments fill the matrix row by row, which makes x, y and z its columns.
  btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
  btQuaternion frameRotation;
  basis.getRotation(frameRotation);
  const Vector3 anchor = Vector3::Scale(joint._anchor, scale);
  const btTransform localA(frameRotation, ToBullet(anchor));
  const btTransform objectA = ToBullet(ta.Position(), ta.Rotation());
  const btTransform comA(btQuaternion::getIdentity(), ToBullet(a->_effectiveCenterOfMass));

  // The rest frame is taken at the first connection and then kept, so a joint reconnected after a
  // rebuild returns to its original alignment instead of adopting the current pose. It is taken
  // anew when the joint changes between a body and the world, because its coordinates then mean
  // something else.
  if (!joint._hasRest || joint._restHasBody != (b != nullptr)) {
    const btTransform world = objectA * localA;
    btTransform rest = world;
    if (b != nullptr) {
      Transform& tb = b->GetTransform();
      rest = ToBullet(tb.Position(), tb.Rotation()).inverse() * world;
    }
    joint._restPosition = FromBullet(rest.getOrigin());
    joint._restRotation = FromBullet(rest.getRotation());
    joint._restHasBody = b != nullptr;
    joint._hasRest = true;
  }
  const btTransform rest = ToBullet(joint._restPosition, joint._restRotation);
  // Constraint frames are relative to the center of mass, so the center's offset is taken out of
  // the object-space frame.
  const btTransform frameA = comA.inverse() * localA;
  // Bullet's shared fixed body stands in for the world. Its frame needs no center correction, so
  // the rest frame is used unchanged.
  btRigidBody& rbB = b ? *b->_body : btTypedConstraint::getFixedBody();
  btTransform frameB = rest;
  if (b != nullptr) {
    const btTransform comB(btQuaternion::getIdentity(), ToBullet(b->_effectiveCenterOfMass));
    frameB = comB.inverse() * rest;
  }
  // The joint's own body is Bullet's second; Bullet reads its twist with the
  // opposite sign, so the twist range is mirrored below.
  joint._constraint = std::make_unique<btGeneric6DofConstraint>(rbB, *a->_body, frameB, frameA, true);
  constexpr float kDegrees = static_cast<float>(SIMD_PI / 180.0);
  constexpr float kSwingMaximum = 89.0f;
  // Sorting the two limits gives a valid range even if they were set in reverse.
  const float low = std::min(joint._lowTwistLimit.limit, joint._highTwistLimit.limit);
  const float high = std::max(joint._lowTwistLimit.limit, joint._highTwistLimit.limit);
  // The swing size counts, not its sign. Stopping at 89 degrees keeps clear of the quarter turn
  // where the constraint's Euler angles become singular.
  const float swing1 = std::clamp(std::fabs(joint._swing1Limit.limit), 0.0f, kSwingMaximum);
  const float swing2 = std::clamp(std::fabs(joint._swing2Limit.limit), 0.0f, kSwingMaximum);
  // Equal lower and upper limits lock all three directions, which holds the two anchors together.
  joint._constraint->setLinearLowerLimit(btVector3(0, 0, 0));
  joint._constraint->setLinearUpperLimit(btVector3(0, 0, 0));
  // Twist limits of -20 and 70 degrees become -70 and 20 here, then radians.
  joint._constraint->setAngularLowerLimit(btVector3(-high * kDegrees, -swing1 * kDegrees, -swing2 * kDegrees));
  joint._constraint->setAngularUpperLimit(btVector3(-low * kDegrees, swing1 * kDegrees, swing2 * kDegrees));
  // The second argument turns collisions off between the joined bodies.
  _world->addConstraint(joint._constraint.get(), !joint._enableCollision);
  joint._bodyA = a;
  joint._bodyB = b;
  // Pairs cached before the joint existed ignore its collision switch.
  RefreshPairs(*a->_body);
}

// --- The step ---

void PhysicsWorld::SyncFromTransforms() {
  // Checks on the way whether parents still come before children in _bodies. WriteBack needs that
  // order: setting a parent's transform carries its children along, so a child's pose must be
  // written after it.
  bool sorted = true;
  int previousDepth = -1;
  for (Rigidbody* body : _bodies) {
    const Transform& transform = body->GetTransform();
    body->_depth = DepthOf(transform);
    if (body->_depth < previousDepth) sorted = false;
    previousDepth = body->_depth;
    if (!body->_inWorld) continue;
    const Vector3 position = transform.Position();
    const Quaternion rotation = transform.Rotation();
    // Only a transform that differs from the last synced value is pushed. An untouched body keeps
    // Bullet's own pose, so repeated conversion adds no rounding error.
    if (!SameBits(position, body->_syncedPosition) || !SameBits(rotation, body->_syncedRotation)) {
      SetPose(*body->_body, BodyPose(position, rotation, body->_effectiveCenterOfMass), body->_isKinematic);
      body->_syncedPosition = position;
      body->_syncedRotation = rotation;
    }
    if (body->_compound) FollowChildColliders(*body, position, rotation);
  }
  if (!sorted) {
    // Bodies of equal depth keep their order. Their indices are renumbered below because
    // RemoveBody finds its slot by _index.
    std::stable_sort(_bodies.begin(), _bodies.end(),
                     [](const Rigidbody* l, const Rigidbody* r) { return l->_depth < r->_depth; });
    for (std::size_t i = 0; i < _bodies.size(); ++i) _bodies[i]->_index = i;
  }
  for (Collider* collider : _colliders) {
    if (!collider->_inWorld) continue;
    const Transform& transform = collider->GetTransform();
    const Vector3 position = transform.Position();
    const Quaternion rotation = transform.Rotation();
    // Moves static colliders and triggers that changed place. A trigger carried by a dynamic body
    // gets here on the first sync after WriteBack has moved the body.
    if (!SameBits(position, collider->_syncedPosition) || !SameBits(rotation, collider->_syncedRotation)) {
      collider->_object->setWorldTransform(ToBullet(collider->WorldCenter(), rotation));
      collider->_syncedPosition = position;
      collider->_syncedRotation = rotation;
    }
  }
}

void PhysicsWorld::FollowChildColliders(Rigidbody& body, const Vector3& position, const Quaternion& rotation) {
  // Colliders on objects that move under their body (animated bones) keep
  // their place in the compound; the tolerances ignore rounding.
  constexpr float kPositionTolerance = 1e-8f;  // m²
  // Compared with the dot product of two unit rotations, which is 1 when they are equal. The
  // position tolerance above is a squared distance and amounts to 0.1 mm.
  constexpr float kRotationTolerance = 1e-6f;
  const Quaternion inverse = Quaternion::Inverse(Quaternion::Normalize(rotation));
  btCompoundShape& compound = *body._compound;
  bool changed = false;
  for (std::size_t i = 0; i < body._shapeColliders.size(); ++i) {
    const Collider& collider = *body._shapeColliders[i];
    // The same offset RebuildBody computes. The mass center and inertia stay as they were at the
    // last rebuild, however far the children move.
    const Vector3 offset = inverse * (collider.WorldCenter() - position) - body._effectiveCenterOfMass;
    const Quaternion turn = Quaternion::Normalize(inverse * collider.GetTransform().Rotation());
    const btTransform& child = compound.getChildTransform(static_cast<int>(i));
    if ((FromBullet(child.getOrigin()) - offset).sqrMagnitude() > kPositionTolerance ||
        std::fabs(Quaternion::Dot(FromBullet(child.getRotation()), turn)) < 1.0f - kRotationTolerance) {
      // The false argument leaves the compound's bounding box for one update after the loop.
      compound.updateChildTransform(static_cast<int>(i), ToBullet(offset, turn), false);
      changed = true;
    }
  }
  if (changed) compound.recalculateLocalAabb();
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody* body : _bodies) {
    // Kinematic bodies are skipped because their transform is the source of their pose, not the
    // result.
    if (!body->_inWorld || body->_isKinematic) continue;
    const btTransform& pose = body->_body->getWorldTransform();
    const Quaternion rotation = FromBullet(pose.getRotation());
    const Vector3 position = FromBullet(pose.getOrigin()) - rotation * body->_effectiveCenterOfMass;
    Transform& transform = body->GetTransform();
    transform.SetPositionAndRotation(position, rotation);
    // Read back instead of copied: a transform under a parent may return a value that differs in
    // the last bits, and the next sync would take that for a move by the game.
    body->_syncedPosition = transform.Position();
    body->_syncedRotation = transform.Rotation();
  }
}

void PhysicsWorld::Step(float seconds) {
  // Written as a negation so that NaN is rejected along with zero and negative times.
  if (!(seconds > 0.0f)) return;
  Flush();
  SyncFromTransforms();
  for (Rigidbody* body : _bodies) {
    if (body->_inWorld) body->ApplyDamping(seconds);
  }
  // With zero substeps allowed, Bullet does not divide or save up time: it takes one step of
  // exactly this length.
  _world->stepSimulation(seconds, 0, seconds);
  WriteBack();
}

// --- Events ---

Collider* PhysicsWorld::ColliderOf(const btCollisionObject& object, int childIndex) const {
  if (object.getUserIndex() == kColliderObject) return static_cast<Collider*>(object.getUserPointer());
  if (object.getUserIndex() != kBodyObject) return nullptr;
  return ColliderAt(*static_cast<const Rigidbody*>(object.getUserPointer()), childIndex);
}

// Turns Bullet's contact manifolds into a list of collider pairs sorted by key, with their points
// in _contacts. A pair of bodies can yield several collider pairs, because each point names the
// child shapes it lies on.
void PhysicsWorld::CollectPairs() {
  _pairs.clear();
  _contacts.clear();
  const int manifolds = _dispatcher->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* manifold = _dispatcher->getManifoldByIndexInternal(i);
    const int points = manifold->getNumContacts();
    if (points == 0) continue;
    const btCollisionObject& objectA = *manifold->getBody0();
    const btCollisionObject& objectB = *manifold->getBody1();
    const bool trigger = objectA.hasContactResponse() == false || objectB.hasContactResponse() == false;
    // A trigger needs real overlap, while solid colliders count as touching within
    // kContactDistance, since resting contacts often have a small gap.
    const float threshold = trigger ? 0.0f : kContactDistance;
    for (int p = 0; p < points; ++p) {
      const btManifoldPoint& point = manifold->getContactPoint(p);
      if (point.getDistance() > threshold) continue;
      Collider* a = ColliderOf(objectA, point.m_index0);
      Collider* b = ColliderOf(objectB, point.m_index1);
      if (a == nullptr || b == nullptr || a == b) continue;
      float sign = 1.0f;
      PairKey key{a->Id().Packed(), b->Id().Packed()};
      // The lower id goes first, so a pair has the same key whichever way round Bullet lists it.
      // Bullet's normal points from its second object to its first, and the sign flips with the
      // swap: the stored normal points from pair.b to pair.a.
      if (key.a > key.b) {
        std::swap(key.a, key.b);
        std::swap(a, b);
        sign = -1.0f;
      }
      auto it = std::lower_bound(_pairs.begin(), _pairs.end(), key,
                                 [](const auto& entry, const PairKey& k) { return entry.first < k; });
      // lower_bound gives the place where the key is or belongs, so inserting there keeps the list
      // sorted for Contains.
      const bool inserted = it == _pairs.end() || it->first != key;
      if (inserted) it = _pairs.insert(it, {key, ContactPair{}});
      ContactPair& pair = it->second;
      if (inserted) {
        pair.a = Handle<Collider>(a);
        pair.b = Handle<Collider>(b);
        pair.trigger = a->IsTrigger() || b->IsTrigger();
        // A pair's points are one unbroken run in _contacts. If a pair starts at 0 with two points
        // and another pair adds a third, a later point of the first finds 0 + 2 unequal to 3 and
        // is left out.
        pair.firstContact = static_cast<std::uint32_t>(_contacts.size());
      }
      // Points of one pair from a second manifold are not listed.
      if (pair.firstContact + pair.contactCount != _contacts.size()) continue;
      _contacts.push_back(RawContact{FromBullet(point.getPositionWorldOnB()),
                                     FromBullet(point.m_normalWorldOnB) * sign, point.getDistance()});
      ++pair.contactCount;
    }
    // Bullet keeps old points of a shape that moves on through a trigger
    // (their depth only grows): triggers start every step from fresh points.
    if (trigger) manifold->clearManifold();
  }
}

bool PhysicsWorld::Contains(const PairList& pairs, const PairKey& key) {
  const auto it = std::lower_bound(pairs.begin(), pairs.end(), key,
                                   [](const auto& entry, const PairKey& k) { return entry.first < k; });
  return it != pairs.end() && it->first == key;
}

// Sorts pairs into three lists, 0 for enter, 1 for stay and 2 for exit, by looking each up in the
// other step's pairs. A pair present in steps 5 to 7 gives enter in 5, stay in 6 and 7 and exit in
// 8.
void PhysicsWorld::DeliverEvents() {
  CollectPairs();
  for (auto& list : _events) list.clear();
  for (const auto& [key, pair] : _pairs) {
    _events[Contains(_previousPairs, key) ? 1 : 0].push_back(pair);
  }
  for (const auto& [key, pair] : _previousPairs) {
    if (!Contains(_pairs, key)) {
      ContactPair exit = pair;
      // firstContact of this old pair refers to the previous step's points, which CollectPairs has
      // already replaced.
      exit.contactCount = 0;
      _events[2].push_back(exit);
    }
  }
  // The baseline for the next step is in place before any hook runs. The events are copies, so
  // hooks do not affect the lists being compared.
  _previousPairs.swap(_pairs);
  _pairs.clear();
  if (_events[0].empty() && _events[1].empty() && _events[2].empty()) return;
  // Behaviours still waiting for their Start get it before the first hook.
  _engine.FlushPendingStarts();
  // The pair table iterates in an order that depends on the ids' values, so
  // how many objects exist elsewhere would change who hears a contact
  // first; events go out in collider id order instead (the order the
  // colliders were made, for ids never reused).
  const auto byIds = [](const ContactPair& x, const ContactPair& y) {
    return std::pair(x.a.Id().Packed(), x.b.Id().Packed()) < std::pair(y.a.Id().Packed(), y.b.Id().Packed());
  };
  for (auto& list : _events) std::sort(list.begin(), list.end(), byIds);
  for (int kind = 0; kind < 3; ++kind) {
    for (const ContactPair& pair : _events[kind]) Deliver(pair, kind);
  }
}

// Remembers the answer by component type, so the dynamic cast is made once per type instead of
// once per component and contact.
bool PhysicsWorld::IsListenerType(const Component& component) {
  const ComponentType* type = &component.Type();
  for (const auto& [known, listens] : _listenerTypes) {
    if (known == type) return listens;
  }
  const bool listens = dynamic_cast<const CollisionListener*>(&component) != nullptr;
  _listenerTypes.emplace_back(type, listens);
  return listens;
}

bool PhysicsWorld::HasListeners(const GameObject& object) {
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    if (IsListenerType(*object.ComponentAt(i))) return true;
  }
  return false;
}

void PhysicsWorld::CallListeners(GameObject& object, const Collider& self,
                                 const std::function<void(CollisionListener&)>& call) {
  // A hook may destroy anything at once: nothing is read after a call
  // unless its handle says it still exists.
  const Handle<Collider> selfHandle(const_cast<Collider*>(&self));
  const Handle<GameObject> objectHandle(&object);
  // The loop goes by index and reads the count anew each time, because a hook may add or remove
  // components of this very object.
  for (std::size_t i = 0; objectHandle.Exists() && i < object.ComponentCount(); ++i) {
    Component* component = object.ComponentAt(i);
    if (!IsListenerType(*component) || !component->IsWoken()) continue;
    if (auto* behaviour = dynamic_cast<Behaviour*>(component)) {
      if (!behaviour->IsActiveAndEnabled()) continue;
      // Added by an earlier hook of this delivery: its Start comes first.
      if (!behaviour->IsStarted()) _engine.FlushPendingStarts();
      // A behaviour that is still not started misses this event.
      if (!behaviour->IsStarted()) continue;
    }
    auto* listener = dynamic_cast<CollisionListener*>(component);
    GuardedCall(component, [&] { call(*listener); });
    // Without the receiving collider the contact has no meaning for the remaining listeners.
    if (!selfHandle.Exists()) return;
  }
}

// Tells both sides of a pair about one event. The handles are read again for the second side,
// because hooks of the first may have destroyed a collider; then neither side hears more.
void PhysicsWorld::Deliver(const ContactPair& pair, int kind) {
  for (int side = 0; side < 2; ++side) {
    Collider* self = side == 0 ? pair.a.Get() : pair.b.Get();
    Collider* other = side == 0 ? pair.b.Get() : pair.a.Get();
    if (self == nullptr || other == nullptr) return;
    GameObject& own = self->GetGameObject();
    Rigidbody* body = self->AttachedRigidbody();
    // Set only if the body sits on another object. When the collider shares the body's object, its
    // listeners are called once, not twice.
    GameObject* bodyObject = body && &body->GetGameObject() != &own ? &body->GetGameObject() : nullptr;
    // Objects without listeners are passed over before any contact data is put together.
    if (!HasListeners(own) && (bodyObject == nullptr || !HasListeners(*bodyObject))) continue;
    Collision collision;
    // The points go in the world's own storage and come back after the hooks.
    collision.contacts.swap(_contactPoints);
    collision.contacts.clear();
    if (!pair.trigger) {
      collision.collider = other;
      collision.rigidbody = other->AttachedRigidbody();
      collision.gameObject = &other->GetGameObject();
      collision.transform = &other->GetTransform();
      collision.relativeVelocity = (body ? body->Velocity() : Vector3::zero) -
                                   (collision.rigidbody ? collision.rigidbody->Velocity() : Vector3::zero);
      // The stored normal points from pair.b to pair.a, which is right for side 0, the receiver
      // being a. The other side gets it reversed.
      const float sign = side == 0 ? 1.0f : -1.0f;
      for (std::uint32_t c = 0; c < pair.contactCount; ++c) {
        const RawContact& raw = _contacts[pair.firstContact + c];
        collision.contacts.push_back(ContactPoint{raw.point, raw.normalOnB * sign, raw.distance, self, other});
      }
    }
    const Handle<Collider> otherHandle(other);
    // One reference captured: the std::function holds it without allocating.
    struct Delivery {
      const Handle<Collider>& other;
      const ContactPair& pair;
      int kind;
      const Collision& collision;
    } delivery{otherHandle, pair, kind, collision};
    auto call = [&delivery](CollisionListener& listener) {
      // Looked up for each listener, since the one before may have destroyed the other collider.
      Collider* live = delivery.other.Get();
      if (live == nullptr) return;
      const int event = delivery.kind;
      if (delivery.pair.trigger) {
        if (event == 0) listener.OnTriggerEnter(*live);
        else if (event == 1) listener.OnTriggerStay(*live);
        else listener.OnTriggerExit(*live);
      } else {
        if (event == 0) listener.OnCollisionEnter(delivery.collision);
        else if (event == 1) listener.OnCollisionStay(delivery.collision);
        else listener.OnCollisionExit(delivery.collision);
      }
    };
    const Handle<GameObject> bodyHandle(bodyObject);
    const Handle<Collider> selfHandle(self);
    CallListeners(own, *self, call);
    if (bodyObject != nullptr && bodyHandle.Exists() && selfHandle.Exists()) CallListeners(*bodyObject, *self, call);
    // Hands the buffer back with its capacity, so later events need not allocate.
    _contactPoints.swap(collision.contacts);
  }
}

// --- Queries ---

namespace {

// Finds the nearest hit that passes the caller's layers and trigger setting. Filtering is in two
// stages: needsCollision sees whole Bullet objects, addSingleResult the collider that was hit.
struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, std::uint32_t mask_, bool triggers_,
              const PhysicsWorld& world_)
      : ClosestRayResultCallback(from, to), mask(mask_), triggers(triggers_), world(world_) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const ObjectInfo info = InfoOf(*object);
    if (info.body && !info.body->DetectCollisions()) return false;
    if (info.collider != nullptr) {
      if (info.trigger && !triggers) return false;
      return Layers::MaskContains(mask, info.layer);
    }
    // A body is let through whatever its layer, because its colliders may be on other layers; the
    // mask is applied to the collider later.
    return info.body != nullptr;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    Collider* collider = nullptr;
    const btCollisionObject& object = *result.m_collisionObject;
    if (object.getUserIndex() == kColliderObject) {
      collider = static_cast<Collider*>(object.getUserPointer());
    } else {
      const auto* body = static_cast<const Rigidbody*>(object.getUserPointer());
      // For a compound Bullet passes the child index in m_triangleIndex.
      const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
      collider = world.ColliderAt(*body, child);
      if (collider == nullptr || !Layers::MaskContains(mask, collider->GetGameObject().Layer())) {
        // The unchanged fraction rejects this hit without shortening the ray, so colliders behind
        // it can still be found.
        return m_closestHitFraction;
      }
    }
    // Bullet reports only hits nearer than the closest so far, so the last collider stored is the
    // nearest.
    hitCollider = collider;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
  }

  std::uint32_t mask;
  bool triggers;
  const PhysicsWorld& world;
  Collider* hitCollider = nullptr;
};

}  // namespace

// Maps a child index to the collider in that place. With one collider the index is ignored, since
// the body may use that shape directly, without a compound to number it. An index out of range
// gives null.
Collider* PhysicsWorld::ColliderAt(const Rigidbody& body, int child) const {
  const auto& colliders = body._shapeColliders;
  if (colliders.size() == 1) return colliders.front();
  if (child >= 0 && static_cast<std::size_t>(child) < colliders.size()) return colliders[child];
  return nullptr;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
                           std::uint32_t layerMask, QueryTriggerInteraction triggers) {
  const float length = direction.magnitude();
  // The negated comparisons also reject NaN. They keep a zero direction from being divided by its
  // length.
  if (!(length > 1e-12f) || !(maxDistance > 0.0f) || std::isnan(maxDistance)) return false;
  // The default distance is infinite, and infinity times a zero component of the direction would
  // be NaN. The cap keeps the end point finite.
  const float distance = std::min(maxDistance, kMaximumRayDistance);
  const Vector3 unit = direction / length;
  Flush();
  SyncFromTransforms();
  // The ray test looks at bounding boxes first, and those of objects just moved by the sync would
  // be out of date until the next step.
  _world->updateAabbs();
  const bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                           (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
  const btVector3 from = ToBullet(origin);
  const btVector3 to = ToBullet(origin + unit * distance);
  RayCallback callback(from, to, layerMask, hitTriggers, *this);
  _world->rayTest(from, to, callback);
  if (!callback.hasHit() || callback.hitCollider == nullptr) return false;
  if (hit != nullptr) {
    hit->point = FromBullet(callback.m_hitPointWorld);
    hit->normal = FromBullet(callback.m_hitNormalWorld).normalized();
    // Bullet gives the hit as a fraction of the ray: 0.25 of a 40 m ray is 10 m.
    hit->distance = static_cast<float>(callback.m_closestHitFraction) * distance;
    hit->collider = callback.hitCollider;
    hit->rigidbody = callback.hitCollider->AttachedRigidbody();
    hit->transform = &callback.hitCollider->GetTransform();
  }
  return true;
}

// --- Debug view ---

namespace {

// Receives Bullet's debug drawing and appends it to the caller's list, which must outlive it. Text
// and warnings are dropped.
class LineCollector final : public btIDebugDraw {
 public:
  explicit LineCollector(std::vector<DebugLine>& lines) : _lines(lines) {}
  void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override {
    _lines.push_back(DebugLine{FromBullet(from), FromBullet(to),
                               Color(static_cast<float>(color.x()), static_cast<float>(color.y()),
                                     static_cast<float>(color.z()))});
  }
  void drawContactPoint(const btVector3& point, const btVector3& normal, btScalar distance, int,
                        const btVector3& color) override {
    // The distance is negative for overlapping shapes and near zero for touching ones; a minimum
    // of 0.1 keeps the line visible and on the normal's side.
    drawLine(point, point + normal * std::max<btScalar>(btScalar(0.1), distance), color);
  }
  void reportErrorWarning(const char*) override {}
  void draw3dText(const btVector3&, const char*) override {}
  void setDebugMode(int mode) override { _mode = mode; }
  int getDebugMode() const override { return _mode; }

 private:
  std::vector<DebugLine>& _lines;
  int _mode = DBG_DrawWireframe | DBG_DrawContactPoints;
};

}  // namespace

std::vector<DebugLine> PhysicsWorld::DebugLines() {
  Flush();
  SyncFromTransforms();
  std::vector<DebugLine> lines;
  LineCollector collector(lines);
  _world->setDebugDrawer(&collector);
  _world->debugDrawWorld();
  // The collector is a local object, so Bullet must let go of it before the function returns.
  _world->setDebugDrawer(nullptr);
  return lines;
}

}  // namespace engine
