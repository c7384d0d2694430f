/*
 * Attaches buffers, moves the cursor, copies runs of bytes and records errors for the packer. Bulk
 * copies go through Take and Reserve, which check the bounds and advance the cursor before a byte
 * is copied. When those refuse, TakeFailed or ReserveFailed sets the error that callers find
 * later.
 */
#include "lan/serializer/BytePacker.h"

#include <climits>
#include <cstring>

namespace lan {
namespace {

int32_t ClampedSize(size_t size) {
  return size > static_cast<size_t>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(size);
}

}  // namespace

BytePacker::BytePacker(std::span<uint8_t> buffer, int32_t offset) { SetBuffer(buffer, offset); }

BytePacker::BytePacker(std::span<const uint8_t> buffer, int32_t offset) {
  SetBuffer(buffer, offset);
}

void BytePacker::SetBuffer(std::span<uint8_t> buffer, int32_t offset) {
  SetBuffer(std::span<const uint8_t>(buffer), offset);
  // Must follow the read-only overload, which resets the writable pointer to null.
  _writable = buffer.data();
}

void BytePacker::SetBuffer(std::span<const uint8_t> buffer, int32_t offset) {
  _writable = nullptr;
  _data = buffer.data();
  _size = ClampedSize(buffer.size());
  _position = 0;
  // Clearing comes before SetPosition, so a bad offset leaves the packer failed, with the cursor
  // at 0.
  ClearError();
  SetPosition(offset);
}

bool BytePacker::SetPosition(int32_t position) {
  if (position < 0 || position > _size) {
    return Fail(kBadPosition);
  }
  _position = position;
  return true;
}

bool BytePacker::Fail(std::string_view message) {
  if (!_failed) {
    _failed = true;
    _error.assign(message);
  }
  return false;
}

void BytePacker::ClearError() {
  _failed = false;
  _error.clear();
}

const uint8_t* BytePacker::TakeFailed() {
  Fail(kEndOfData);
  return nullptr;
}

uint8_t* BytePacker::ReserveFailed() {
  // After an earlier failure the text chosen here is dropped, since Fail keeps the first error.
  Fail(_writable == nullptr ? kReadOnly : kNoRoom);
  return nullptr;
}

bool BytePacker::Write(std::span<const uint8_t> array, int32_t offset, int32_t size) {
  // Subtracting instead of adding offset and size avoids overflow. With 10 bytes, offset 8 and
  // size 3, only 2 remain and the write is refused; the offset test must come first or the
  // subtraction would wrap.
  if (offset < 0 || size < 0 || static_cast<size_t>(offset) > array.size() ||
      static_cast<size_t>(size) > array.size() - static_cast<size_t>(offset)) {
    return Fail(kEndOfData);
  }
  return Write(array.subspan(static_cast<size_t>(offset), static_cast<size_t>(size)));
}

bool BytePacker::Write(std::span<const uint8_t> bytes) {
  if (bytes.size() > static_cast<size_t>(INT32_MAX)) return Fail(kNoRoom);
  uint8_t* out = Reserve(static_cast<int32_t>(bytes.size()));
  if (out == nullptr) return false;
  // An empty span may hold a null pointer, which memcpy must not be given even for zero bytes.
  if (!bytes.empty()) std::memcpy(out, bytes.data(), bytes.size());
  return true;
}

bool BytePacker::ReadByteArray(std::vector<uint8_t>& array, int32_t size) {
  const uint8_t* in = Take(size);
  if (in == nullptr) return false;
  array.assign(in, in + size);
  return true;
}

bool BytePacker::ReadBytes(std::span<uint8_t> out) {
  if (out.size() > static_cast<size_t>(INT32_MAX)) return Fail(kEndOfData);
  const uint8_t* in = Take(static_cast<int32_t>(out.size()));
  if (in == nullptr) return false;
  if (!out.empty()) std::memcpy(out.data(), in, out.size());
  return true;
}

bool BytePacker::PeekByte(uint8_t& value) {
  // A failed read has not moved the cursor, so only success needs the restore. Peeking past the
  // end still puts the packer into the failed state.
  const int32_t at = _position;
  if (!ReadByte(value)) return false;
  _position = at;
  return true;
}

bool BytePacker::PeekInt(int32_t& value) {
  const int32_t at = _position;
  if (!ReadInt(value)) return false;
  _position = at;
  return true;
}

bool BytePacker::Skip(int32_t size) { return Take(size) != nullptr; }

}  // namespace lan
