/*
 * Turns a byte array into an LZ4 pickle and back. PickleInto tries to compress and otherwise
 * stores the input behind one flag byte, so a zero difference marks raw bytes; Pickle supplies it
 * with a worst-case buffer and trims that to the result. Unpickle reads the header, checks the
 * claimed size and only then resizes the output and decompresses.
 */
#include "lan/channels/Lz4Pickle.h"

#include <lz4.h>

#include <cassert>
#include <cstring>

namespace lan {
namespace {

constexpr uint8_t kVersion = 0;
constexpr uint8_t kVersionMask = 0x07;

int WidthOf(uint32_t difference) {
  if (difference == 0) return 0;
  if (difference < 256) return 1;
  if (difference < 65536) return 2;
  return 4;
}

// Two bits can't hold 4, so code 3 stands for it; a 3-byte width does not exist.
uint8_t CodeOf(int width) { return static_cast<uint8_t>(width == 4 ? 3 : width); }
int WidthOfCode(uint8_t code) { return code == 3 ? 4 : code; }

}  // namespace

int32_t Lz4Pickle::PickleInto(std::span<const uint8_t> input, std::span<uint8_t> target) {
  assert(input.size() <= static_cast<size_t>(INT32_MAX - 1));
  const int32_t n = static_cast<int32_t>(input.size());
  assert(target.size() >= static_cast<size_t>(MaxPickleSize(n)));
  if (n == 0) return 0;
  // The block is compressed behind the narrowest header a compressed pickle
  // has (flags and a 1-byte difference) and moved back when the difference
  // needs a wider field; a wider field means d >= 256, so c + 5 <= n + 1.
  if (n > 1) {
    constexpr int kHeadroom = 2;
    // With n - 1 as the limit, LZ4 returns 0 unless the block is shorter than the input, so a
    // compressed pickle's difference is at least 1. Headroom and limit together come to the n + 1
    // bytes target must have.
    const int32_t compressed =
        LZ4_compress_default(reinterpret_cast<const char*>(input.data()),
                             reinterpret_cast<char*>(target.data() + kHeadroom), n, n - 1);
    if (compressed > 0) {
      // For example, n = 1000 and compressed = 300 give difference 700 and width 2: the block
      // moves from offset 2 to 3, behind the bytes 0x80, 0xBC, 0x02, and 303 is returned.
      const uint32_t difference = static_cast<uint32_t>(n - compressed);
      const int width = WidthOf(difference);
      if (1 + width != kHeadroom) {
        std::memmove(target.data() + 1 + width, target.data() + kHeadroom, static_cast<size_t>(compressed));
      }
      target[0] = static_cast<uint8_t>(kVersion | (CodeOf(width) << 6));
      for (int i = 0; i < width; ++i) target[1 + i] = static_cast<uint8_t>(difference >> (8 * i));
      return 1 + width + compressed;
    }
  }
  target[0] = kVersion;
  std::memcpy(target.data() + 1, input.data(), input.size());
  return n + 1;
}

std::vector<uint8_t> Lz4Pickle::Pickle(std::span<const uint8_t> input) {
  std::vector<uint8_t> pickle(static_cast<size_t>(MaxPickleSize(static_cast<int32_t>(input.size()))));
  pickle.resize(static_cast<size_t>(PickleInto(input, pickle)));
  return pickle;
}

bool Lz4Pickle::Unpickle(std::span<const uint8_t> pickle, std::vector<uint8_t>& out, std::string& error) {
  // `out` keeps its old bytes until the claimed size is known, so a reused
  // array is resized without clearing it first.
  if (pickle.empty()) {
    out.clear();
    return true;
  }
  const uint8_t flags = pickle[0];
  if ((flags & kVersionMask) != kVersion) {
    error = "Unsupported pickle version " + std::to_string(flags & kVersionMask) + ".";
    out.clear();
    return false;
  }
  const size_t width = static_cast<size_t>(WidthOfCode(static_cast<uint8_t>(flags >> 6)));
  if (1 + width > pickle.size()) {
    error = "The pickle's size field runs past its end.";
    out.clear();
    return false;
  }
  uint64_t difference = 0;
  for (size_t i = 0; i < width; ++i) difference |= static_cast<uint64_t>(pickle[1 + i]) << (8 * i);
  const std::span<const uint8_t> stored = pickle.subspan(1 + width);
  // Summed in 64 bits, so a 4-byte difference can't wrap past the checks below.
  const uint64_t total = stored.size() + difference;
  if (difference == 0) {
    out.assign(stored.begin(), stored.end());
    return true;
  }
  // Ten stored bytes may claim at most 2550; a nonzero difference with nothing stored fails here
  // too.
  if (total > static_cast<uint64_t>(INT32_MAX) || total > stored.size() * static_cast<uint64_t>(kMaxExpansion)) {
    error = "The pickle claims more bytes than it can hold.";
    out.clear();
    return false;
  }
  out.resize(static_cast<size_t>(total));
  const int decoded = LZ4_decompress_safe(reinterpret_cast<const char*>(stored.data()),
                                          reinterpret_cast<char*>(out.data()), static_cast<int>(stored.size()),
                                          static_cast<int>(total));
  // A block that decodes short is refused as well, since the tail of out would not come from it.
  if (decoded < 0 || static_cast<uint64_t>(decoded) != total) {
    out.clear();
    error = "The pickle's block is corrupt.";
    return false;
  }
  return true;
}

}  // namespace lan
