#pragma once
// The LZ4 pickle: the framing that compressed channel payloads carry on the
// wire (version 0). Peers decode these exact bytes:
//
//   byte 0        flags: bits 0-2 version (0), bits 3-5 zero, bits 6-7 the
//                 width code of the difference field (0, 1, 2, 3 for 0, 1,
//                 2, 4 bytes)
//   bytes 1..w    d = input length - stored length, little-endian
//   then          the stored bytes: one LZ4 block (no frame header), or the
//                 input itself when d = 0
//
// An empty input pickles to no bytes at all. A pickle is never longer than
// its input plus one byte.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace lan {

class Lz4Pickle {
 public:
  // A pickle that would decode to more than this many times its stored
  // bytes is refused before anything is allocated. LZ4 itself can't expand
  // a block by more than about 255 times.
  static constexpr int64_t kMaxExpansion = 255;

  // The largest pickle of `inputSize` bytes.
  static int32_t MaxPickleSize(int32_t inputSize) { return inputSize == 0 ? 0 : inputSize + 1; }

  // Pickles `input` into `target`, which must hold MaxPickleSize(input.size())
  // bytes; returns the pickle's length.
  static int32_t PickleInto(std::span<const uint8_t> input, std::span<uint8_t> target);
  static std::vector<uint8_t> Pickle(std::span<const uint8_t> input);

  // Replaces `out` with the bytes `pickle` holds. The pickle is outside
  // input: false with `error` set for another version, a difference field
  // that runs past the end, a claimed size above the expansion cap or
  // INT32_MAX, and a block that does not decode to exactly the claimed size.
  static bool Unpickle(std::span<const uint8_t> pickle, std::vector<uint8_t>& out, std::string& error);
};

}  // namespace lan
