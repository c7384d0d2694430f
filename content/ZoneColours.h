#pragma once
// The zone colours of the shipped game: one ColorsManager in the main scene
// that turns the sky (the main camera's background) to the next zone's sky
// whenever a level opening a new zone is loaded, and the shared materials
// of the pool and the scenery (water, pool floor, deck, grounds, hills) by
// the same turn of hue. The divers, the platforms and the goal target keep
// their colours, so that a player still tells them apart. The first zone's
// sky is today's palette sky and the materials start at their palette
// colours, so the first levels look as the palette says.
//
// The palette step is used rather than a random one: it draws nothing from
// the random generator, which recorded levels replay from.
//
// Thread: main thread only.

#include <array>

#include "engine/math/Color.h"

namespace engine {
class Scene;
}

namespace vesk {
class ColorsManager;
}

namespace content {

class ZoneColours {
 public:
  static constexpr const char* kObjectName = "Zone Colours";

  // The sky of each zone, the first zone's first; zones past the last wrap.
  static const std::array<engine::Color, 4>& Skies();
  // The palette colours whose shared materials turn with the zones.
  static const std::array<engine::Color, 6>& TurnedColours();

  // Adds the manager to `scene`. Build it before the game manager: the
  // manager must be enabled before the game start is raised.
  static vesk::ColorsManager& Build(engine::Scene& scene);
};

}  // namespace content
