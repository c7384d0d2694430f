#pragma once
// Decodes one PNG or JPEG file received from the network into a texture.
// The bytes are outside input: anything that is not a whole PNG or JPEG
// file, or whose picture is larger than kMaxPixels, is refused before any
// pixel memory is taken, and the texture is left as it was.
//
// Thread: main thread (it writes a texture).

#include <cstdint>
#include <span>
#include <string>

namespace engine {
class Texture2D;
}

namespace vesk {

class RemoteImageDecoder {
 public:
  // A full-HD portrait frame fits twice over.
  static constexpr int64_t kMaxPixels = 4096LL * 1024LL;

  // True when `bytes` decoded into `texture` (resized to the picture and
  // applied); false, with the reason in `error`, otherwise.
  static bool DecodeInto(std::span<const uint8_t> bytes, engine::Texture2D& texture, std::string& error);
};

}  // namespace vesk
