#pragma once
// How an image lays its sprite into its rectangle.

namespace engine {

enum class ImageType : int {
  Simple = 0,
  Sliced = 1,
  Tiled = 2,
  // Only `fillAmount` of the sprite shows, along the image's fill method.
  Filled = 3,
};

}  // namespace engine
