/*
 * Forwards game calls to the PhysicsWorld of the current engine context. The world is looked up on
 * each call and nothing is stored here, so a call made after the context changes reaches the new
 * context's world. An engine context must be current.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

Vector3 Physics::Gravity() { return PhysicsWorld::Current().Gravity(); }

void Physics::SetGravity(const Vector3& gravity) { PhysicsWorld::Current().SetGravity(gravity); }

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  PhysicsWorld::Current().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  return PhysicsWorld::Current().GetIgnoreLayerCollision(layer1, layer2);
}

bool Physics::QueriesHitTriggers() { return PhysicsWorld::Current().queriesHitTriggers; }

// Raycast reads this flag when it runs, so a change applies from the next query.
void Physics::SetQueriesHitTriggers(bool hit) { PhysicsWorld::Current().queriesHitTriggers = hit; }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
                      std::uint32_t layerMask, QueryTriggerInteraction triggers) {
  return PhysicsWorld::Current().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<DebugLine> Physics::DebugLines() { return PhysicsWorld::Current().DebugLines(); }

}  // namespace engine
