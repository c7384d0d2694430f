#pragma once
// The byte-array form that wraps transformed payloads (pickles, ciphertexts):
// an int32 count, big-endian, then the bytes; a negative count is the null
// array, read as empty. The same bytes as the serializer's byte-array
// converter, read and written in place so no extra copy is made.

#include <cstdint>
#include <span>
#include <string>

#include "lan/serializer/BytePacker.h"

namespace lan {

class ByteArrayFraming {
 public:
  static bool Write(BytePacker& packer, std::span<const uint8_t> bytes, std::string& error) {
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
      error = "The payload is too large.";
      return false;
    }
    if (!packer.Write(static_cast<int32_t>(bytes.size())) || !packer.Write(bytes)) {
      error = packer.Error();
      return false;
    }
    return true;
  }

  // Whether WriteInPlace can take up to `maxSize` bytes behind the count.
  static bool HasRoom(const BytePacker& packer, int32_t maxSize) {
    return !packer.Failed() && maxSize < INT32_MAX - 4 && packer.Remaining() - 4 >= maxSize;
  }

  // The same form with the bytes made straight in the packer's buffer, so
  // a transform's output needs no copy: `fill(room, length, error)` writes
  // at most `maxSize` bytes into `room` and sets `length`. When it returns
  // false the packer's position is left where it was.
  template <class Fill>
  static bool WriteInPlace(BytePacker& packer, int32_t maxSize, Fill fill, std::string& error) {
    const int32_t start = packer.Position();
    uint8_t* room = packer.Reserve(4 + maxSize);
    if (room == nullptr) {
      error = packer.Error();
      return false;
    }
    int32_t length = 0;
    if (!fill(std::span<uint8_t>(room + 4, static_cast<size_t>(maxSize)), length, error)) {
      packer.SetPosition(start);
      return false;
    }
    if (!packer.SetPosition(start) || !packer.Write(length) || !packer.SetPosition(start + 4 + length)) {
      error = packer.Error();
      return false;
    }
    return true;
  }

  // `bytes` views the packer's buffer and is valid as long as that buffer.
  static bool Read(BytePacker& packer, std::span<const uint8_t>& bytes, std::string& error) {
    int32_t count = 0;
    if (!packer.ReadInt(count)) {
      error = packer.Error();
      return false;
    }
    if (count < 0) {
      bytes = {};
      return true;
    }
    const uint8_t* data = packer.Take(count);
    if (data == nullptr) {
      error = packer.Error();
      return false;
    }
    bytes = {data, static_cast<size_t>(count)};
    return true;
  }
};

}  // namespace lan
