#pragma once
// Reading the framebuffer and writing it as a PNG file.
//
// Needs a current GL context (Read). Main thread only.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Screenshot {
 public:
  // The bound read framebuffer's `width` x `height` RGBA pixels, top row first.
  static void Read(int width, int height, std::vector<std::uint8_t>& rgba);
  // False when the file cannot be written or the sizes do not match the pixels.
  static bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);
};

}  // namespace engine
