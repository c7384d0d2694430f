#pragma once
// The physics services of the current engine context: global gravity, the
// layer collision matrix, raycasts and the debug view. The world itself is
// PhysicsWorld; this is the game's way in. Main thread only.

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/DebugLine.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Physics {
 public:
  // Every layer but 2 ("Ignore Raycast").
  static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << 2);
  static constexpr std::uint32_t kAllLayers = ~0u;

  // m/s²; (0, -9.81, 0) in a new context.
  static Vector3 Gravity();
  static void SetGravity(const Vector3& gravity);

  // Layers 0..31; a pair ignored here never touches.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  // Whether queries that say UseGlobal report triggers (true by default).
  static bool QueriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);

  // The nearest collider along the ray within `maxDistance` (m) whose layer
  // is in `layerMask`; `hit` (may be null) receives it. A zero direction
  // hits nothing.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit = nullptr,
                      float maxDistance = std::numeric_limits<float>::infinity(),
                      std::uint32_t layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Collider outlines and contact points as world-space lines.
  static std::vector<DebugLine> DebugLines();
};

}  // namespace engine
