/*
 * Fetches the scene-wide settings from the current engine context, which must already exist.
 */
#include "engine/rendering/RenderSettings.h"

#include <cassert>

namespace engine {

RenderSettings& RenderSettings::Current() {
  Engine* engine = Engine::Current();
  assert(engine != nullptr && "no engine context exists");
  return engine->State<RenderSettings>();
}

}  // namespace engine
