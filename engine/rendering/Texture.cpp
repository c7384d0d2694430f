/*
 * Checks a requested texture size against 1 and kMaxSize, both included, before a subclass
 * allocates its pixels.
 */
#include "engine/rendering/Texture.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

bool Texture::CheckSize(int width, int height, const char* what) {
  if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize) {
    Log::Error(std::string(what) + " size must be between 1 and 8192");
    return false;
  }
  return true;
}

}  // namespace engine
