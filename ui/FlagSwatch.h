#pragma once
// One flag of the names-and-flags designer data, drawn as a swatch of
// colour stripes: the country it is keyed by, the image's own name, and the
// stripes from the first (left, or top when `stacked`) to the last.
//
// Thread: main thread only.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/FieldList.h"
#include "engine/math/Color.h"

namespace engine {
class Sprite;
}

namespace vesk {

struct FlagSwatch {
  // Designer data is outside input: more stripes than this make no image.
  static constexpr std::size_t kMaxStripes = 64;
  // Pixels of one stripe across and of the flag along the stripes.
  static constexpr int kStripePixels = 4;
  static constexpr int kFlagPixels = 12;

  // A country's display name ("United States").
  std::string country;
  // The image's name, by which stored flags are found again.
  std::string name;
  std::vector<engine::Color> colors;
  // Stripes stacked top to bottom instead of side by side.
  bool stacked = false;

  static void DeclareFields(engine::FieldListBuilder& f);

  // A new engine-owned texture and sprite named `name`; null for no stripes
  // or more than kMaxStripes.
  engine::Sprite* MakeSprite() const;
};

}  // namespace vesk
