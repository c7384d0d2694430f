#pragma once
// The 32 object layers of an engine context and their names, and masks built
// from them (bit n set for layer n). Layer 0 is named "Default"; the others
// have no name until the game names them.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
 public:
  static constexpr int kCount = 32;

  Layers();
  static Layers& Current();

  // The layer with that name, or -1 for an unknown or empty name.
  int NameToLayer(std::string_view name) const;
  // The layer's name; empty for an unnamed layer or one outside 0..31.
  std::string_view LayerToName(int layer) const;
  // Outside 0..31: the error "Layer must be in the range 0 to 31" and no change.
  void SetLayerName(int layer, std::string name);
  // Mask of the named layers; unknown names add nothing.
  std::uint32_t GetMask(std::initializer_list<std::string_view> names) const;
  static bool MaskContains(std::uint32_t mask, int layer) {
    return layer >= 0 && layer < kCount && ((mask >> layer) & 1u) != 0;
  }

 private:
  std::array<std::string, kCount> _names;
};

}  // namespace engine
