#pragma once
// The fixed colours of the shipped scenes. The hues of the pieces that
// matter in play are kept apart (water blue, goal red, player orange,
// opponent purple) so that a player tells them apart at a glance.

#include "engine/math/Color.h"

namespace content {

struct Palette {
  // The sky behind everything: the main camera's background.
  static constexpr engine::Color kSky{0.56f, 0.80f, 0.96f};
  static constexpr engine::Color kSun{1.00f, 0.96f, 0.88f};
  static constexpr engine::Color kAmbient{0.42f, 0.44f, 0.48f};

  static constexpr engine::Color kWater{0.10f, 0.48f, 0.88f};
  static constexpr engine::Color kPoolFloor{0.62f, 0.86f, 0.92f};
  static constexpr engine::Color kPoolRim{0.93f, 0.93f, 0.90f};
  static constexpr engine::Color kDeck{0.86f, 0.80f, 0.70f};

  static constexpr engine::Color kTower{0.78f, 0.76f, 0.72f};
  static constexpr engine::Color kSpringboard{0.16f, 0.72f, 0.56f};

  // The goal target: rings of the goal colour around a white band.
  static constexpr engine::Color kGoal{0.96f, 0.14f, 0.10f};
  static constexpr engine::Color kGoalBand{0.98f, 0.98f, 0.98f};

  static constexpr engine::Color kPlayerDiver{1.00f, 0.62f, 0.08f};
  static constexpr engine::Color kOpponentDiver{0.62f, 0.22f, 0.82f};
  static constexpr engine::Color kSkin{0.96f, 0.80f, 0.66f};

  static constexpr engine::Color kAimPointer{1.00f, 1.00f, 1.00f};
  static constexpr engine::Color kAimMarker{0.70f, 1.00f, 0.20f};

  // The collectible diamonds over the pool.
  static constexpr engine::Color kDiamond{0.30f, 0.95f, 0.95f};

  // Environment grounds, one per environment scene (wrapping).
  static constexpr engine::Color kGrounds[] = {{0.38f, 0.66f, 0.32f}, {0.70f, 0.62f, 0.36f}};
  static constexpr engine::Color kScenery{0.30f, 0.52f, 0.28f};
};

}  // namespace content
