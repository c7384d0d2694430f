/*
 * Keeps layer names in a fixed array indexed by layer number and turns names into numbers or bit
 * masks by a linear search, where the lowest matching layer wins.
 */
#include "engine/core/Layers.h"

#include <cassert>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

Layers::Layers() { _names[0] = "Default"; }

Layers& Layers::Current() {
  Engine* engine = Engine::Current();
  assert(engine != nullptr);
  return engine->GetLayers();
}

int Layers::NameToLayer(std::string_view name) const {
  // Unnamed layers hold empty strings, so without this check an empty name would match the first
  // of them.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i) {
    if (_names[i] == name) return i;
  }
  return -1;
}

std::string_view Layers::LayerToName(int layer) const {
  return layer >= 0 && layer < kCount ? std::string_view(_names[layer]) : std::string_view();
}

void Layers::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kCount) {
    Log::Error("Layer must be in the range 0 to 31");
    return;
  }
  _names[layer] = std::move(name);
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) const {
  std::uint32_t mask = 0;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    // Names on layers 0 and 3 give 1 | 8 = 9. The unsigned 1 keeps the shift valid for layer 31.
    if (layer >= 0) mask |= 1u << layer;
  }
  return mask;
}

}  // namespace engine
