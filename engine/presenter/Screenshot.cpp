/*
 * Copies the current read buffer into tightly packed RGBA rows, top row first, and writes such
 * pixels out as a PNG. The caller selects the buffer before Read.
 */
#include "engine/presenter/Screenshot.h"

#include <algorithm>
#include <cstring>

#include "engine/presenter/Gl.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace engine {

void Screenshot::Read(int width, int height, std::vector<std::uint8_t>& rgba) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  rgba.resize(row * static_cast<std::size_t>(height));
  if (rgba.empty()) return;
  // Rows must come without padding to fit the vector; at an alignment of 8, a 3-pixel row would
  // take 16 bytes instead of 12.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL's first row is the bottom one; image files start at the top.
  std::vector<std::uint8_t> swap(row);
  // Rows swap in pairs from the outside in; with 5 rows, 0 and 4 then 1 and 3 trade places and row
  // 2 stays.
  for (int y = 0; y < height / 2; ++y) {
    std::uint8_t* a = rgba.data() + row * static_cast<std::size_t>(y);
    std::uint8_t* b = rgba.data() + row * static_cast<std::size_t>(height - 1 - y);
    std::memcpy(swap.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, swap.data(), row);
  }
}

bool Screenshot::WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || path.empty()) return false;
  if (rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) return false;
  return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace engine
