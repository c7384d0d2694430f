/*
 * Copies Texture2D pixels into GL as 8-bit RGBA and hands out texture names keyed by object id. A
 * lookup finds or makes the entry, binds it, uploads again when the version or size differs, and
 * then touches only the sampler settings that changed. The constructor and Get leave their texture
 * bound on the active unit, so a binding made earlier does not survive a call. Collect drops
 * entries whose id no longer resolves.
 */
#include "engine/presenter/TextureCache.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/rendering/Texture2D.h"

namespace engine {
namespace {

GLint GlWrap(TextureWrapMode wrap) {
  switch (wrap) {
    case TextureWrapMode::Clamp: return GL_CLAMP_TO_EDGE;
    case TextureWrapMode::Mirror: return GL_MIRRORED_REPEAT;
    case TextureWrapMode::Repeat: break;
  }
  return GL_REPEAT;
}

// Clamps before scaling, then rounds to nearest: 0.5 becomes 127.5 and is stored as 128.
std::uint8_t ToByte(float channel) {
  // NaN (a corrupt pixel) uploads as 0 rather than as whatever lround makes of it.
  const float c = std::isnan(channel) ? 0.0f : std::clamp(channel, 0.0f, 1.0f);
  return static_cast<std::uint8_t>(std::lround(c * 255.0f));
}

void SetFilter(FilterMode filter) {
  GLint min = GL_LINEAR;
  GLint mag = GL_LINEAR;
  if (filter == FilterMode::Point) min = mag = GL_NEAREST;
  // Only minification changes here, since GL accepts no mipmap filter for magnification.
  if (filter == FilterMode::Trilinear) min = GL_LINEAR_MIPMAP_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
}

void SetWrap(TextureWrapMode wrap) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GlWrap(wrap));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GlWrap(wrap));
}

}  // namespace

TextureCache::TextureCache() {
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &_white);
  glBindTexture(GL_TEXTURE_2D, _white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // GL's default minification filter expects mipmaps; with a single level the texture would be
  // incomplete and not sample as white.
  SetFilter(FilterMode::Point);
  SetWrap(TextureWrapMode::Repeat);
}

TextureCache::~TextureCache() {
  for (const auto& [id, entry] : _entries) glDeleteTextures(1, &entry.name);
  if (_white) glDeleteTextures(1, &_white);
}

GLuint TextureCache::Get(const Texture& texture, TextureWrapMode wrap) {
  const auto* plain = dynamic_cast<const Texture2D*>(&texture);
  // Leaves before the map is touched, so an unsupported kind gets no entry and the binding stays
  // as it was.
  if (plain == nullptr) return 0;
  auto [it, added] = _entries.try_emplace(texture.Id());
  Entry& entry = it->second;
  if (added) glGenTextures(1, &entry.name);
  glBindTexture(GL_TEXTURE_2D, entry.name);
  const bool stale = added || entry.version != plain->Version() || entry.width != plain->Width() ||
                     entry.height != plain->Height();
  if (stale) {
    const std::vector<Color>& pixels = plain->GetPixels();
    _bytes.resize(pixels.size() * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      _bytes[i * 4 + 0] = ToByte(pixels[i].r);
      _bytes[i * 4 + 1] = ToByte(pixels[i].g);
      _bytes[i * 4 + 2] = ToByte(pixels[i].b);
      _bytes[i * 4 + 3] = ToByte(pixels[i].a);
    }
    // Rows go bottom row first, as GL reads them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, plain->Width(), plain->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 _bytes.data());
    entry.version = plain->Version();
    entry.width = plain->Width();
    entry.height = plain->Height();
    // The new level 0 makes any older mipmap chain outdated; clearing the flag lets the trilinear
    // step rebuild it.
    entry.mipmapped = false;
    ++_uploads;
  }
  const FilterMode filter = texture.filterMode;
  // Can run without an upload, as when a cached texture switches from Bilinear to Trilinear.
  if (filter == FilterMode::Trilinear && !entry.mipmapped) {
    glGenerateMipmap(GL_TEXTURE_2D);
    entry.mipmapped = true;
  }
  // A new Entry already says Bilinear, but the GL object still has GL's own defaults, so stale
  // forces the call even when the values match.
  if (stale || entry.filter != filter) {
    SetFilter(filter);
    entry.filter = filter;
  }
  if (stale || entry.wrap != wrap) {
    SetWrap(wrap);
    entry.wrap = wrap;
  }
  return entry.name;
}

void TextureCache::Collect() {
  for (auto it = _entries.begin(); it != _entries.end();) {
    if (Object::Resolve(it->first) == nullptr) {
      glDeleteTextures(1, &it->second.name);
      it = _entries.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
