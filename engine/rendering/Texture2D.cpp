/*
 * Keeps the pixels in one row-major array whose length stays equal to width times height; reads
 * and writes rely on that when they compute an index.
 */
#include "engine/rendering/Texture2D.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

// The base starts at 1 x 1, so a refused size still leaves one pixel and GetPixel's clamp range is
// never empty.
Texture2D::Texture2D(int width, int height, std::string name) : Texture(std::move(name), 1, 1) {
  if (CheckSize(width, height, "Texture2D")) {
    _width = width;
    _height = height;
  }
  _pixels.assign(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), Color::white);
}

Color Texture2D::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, _width - 1);
  y = std::clamp(y, 0, _height - 1);
  // In a texture 4 wide, pixel (1, 2) is at index 2 * 4 + 1 = 9.
  return _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)];
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)] = color;
}

void Texture2D::SetPixels(const std::vector<Color>& pixels) {
  if (pixels.size() != _pixels.size()) {
    Log::Error("SetPixels: wrong number of pixels", this);
    return;
  }
  _pixels = pixels;
}

bool Texture2D::Reinitialize(int width, int height) {
  if (!CheckSize(width, height, "Texture2D")) return false;
  _width = width;
  _height = height;
  _pixels.assign(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), Color::white);
  return true;
}

}  // namespace engine
