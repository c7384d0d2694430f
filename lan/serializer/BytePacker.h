#pragma once
// A cursor over a byte buffer that the serializer writes and reads through.
//
// Byte order: every multi-byte value is written and read big-endian (most
// significant byte first) on any host; floats and doubles travel as the bytes
// of their IEEE 754 bit pattern in that order.
//
// Bounds: every write and read is checked against the buffer. A write that
// does not fit, or a read that would run past the end, writes or reads
// nothing, leaves `Position` where it was and puts the packer into the failed
// state with an error text. The failed state is sticky: once failed, every
// later write and read fails too, so a caller may run a whole sequence and
// test `Failed()` once at the end.
//
// Ownership and threads: the packer does not own its buffer; the buffer must
// outlive the packer and is never grown. One packer is used by one thread at a
// time.

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lan {

class BytePacker {
 public:
  // Error texts the packer itself reports.
  static constexpr std::string_view kEndOfData = "Unexpected end of data.";
  static constexpr std::string_view kNoRoom = "Not enough room in the buffer.";
  static constexpr std::string_view kReadOnly = "The buffer is read-only.";
  static constexpr std::string_view kBadPosition = "Position out of range.";

  // A packer that writes and reads `buffer`, starting at `offset`. Buffers
  // larger than INT32_MAX bytes are used only up to that size.
  explicit BytePacker(std::span<uint8_t> buffer, int32_t offset = 0);
  // A read-only packer: every write fails with kReadOnly.
  explicit BytePacker(std::span<const uint8_t> buffer, int32_t offset = 0);
  // Buffers that would convert to either span.
  explicit BytePacker(std::vector<uint8_t>& buffer, int32_t offset = 0)
      : BytePacker(std::span<uint8_t>(buffer), offset) {}
  explicit BytePacker(const std::vector<uint8_t>& buffer, int32_t offset = 0)
      : BytePacker(std::span<const uint8_t>(buffer), offset) {}
  // The packer does not own its buffer, so a temporary can't be one.
  BytePacker(std::vector<uint8_t>&& buffer, int32_t offset = 0) = delete;

  std::span<const uint8_t> Buffer() const { return {_data, static_cast<size_t>(_size)}; }
  // Replaces the buffer and the position; clears the failed state.
  void SetBuffer(std::span<uint8_t> buffer, int32_t offset = 0);
  void SetBuffer(std::span<const uint8_t> buffer, int32_t offset = 0);

  // Index of the next byte to write or read.
  int32_t Position() const { return _position; }
  // Moves the cursor; a position outside [0, size] fails with kBadPosition
  // and leaves the cursor where it was.
  bool SetPosition(int32_t position);
  int32_t Size() const { return _size; }
  int32_t Remaining() const { return _size - _position; }

  bool Failed() const { return _failed; }
  const std::string& Error() const { return _error; }
  // Enters the failed state with `message`, unless already failed (the first
  // error is kept). Converters use it for malformed data. Returns false so
  // callers can `return packer.Fail(...)`.
  bool Fail(std::string_view message);
  void ClearError();

  // Writers: each writes at Position and advances by the bytes written.
  bool Write(bool value) { return WriteUnsigned(static_cast<uint8_t>(value ? 1 : 0)); }  // 01 or 00
  bool Write(int8_t value) { return WriteUnsigned(static_cast<uint8_t>(value)); }
  bool Write(uint8_t value) { return WriteUnsigned(value); }
  bool Write(char16_t value) { return WriteUnsigned(static_cast<uint16_t>(value)); }  // one UTF-16 unit
  bool Write(int16_t value) { return WriteUnsigned(static_cast<uint16_t>(value)); }
  bool Write(uint16_t value) { return WriteUnsigned(value); }
  bool Write(int32_t value) { return WriteUnsigned(static_cast<uint32_t>(value)); }
  bool Write(uint32_t value) { return WriteUnsigned(value); }
  bool Write(int64_t value) { return WriteUnsigned(static_cast<uint64_t>(value)); }
  bool Write(uint64_t value) { return WriteUnsigned(value); }
  bool Write(float value) { return WriteUnsigned(std::bit_cast<uint32_t>(value)); }
  bool Write(double value) { return WriteUnsigned(std::bit_cast<uint64_t>(value)); }
  // Copies `size` bytes from `array[offset]` on.
  bool Write(std::span<const uint8_t> array, int32_t offset, int32_t size);
  bool Write(std::span<const uint8_t> bytes);
  // A pointer would silently become a bool.
  template <class T>
  bool Write(const T* pointer) = delete;

  // Readers: each reads at Position and advances past what it read. On
  // failure `value` is left unchanged.
  bool ReadBool(bool& value) {  // true only when the byte is 01
    uint8_t byte = 0;
    if (!ReadUnsigned(byte)) return false;
    value = byte == 1;
    return true;
  }
  bool ReadSByte(int8_t& value) { return ReadAs<uint8_t>(value); }
  bool ReadByte(uint8_t& value) { return ReadUnsigned(value); }
  bool ReadChar(char16_t& value) { return ReadAs<uint16_t>(value); }
  bool ReadShort(int16_t& value) { return ReadAs<uint16_t>(value); }
  bool ReadUShort(uint16_t& value) { return ReadUnsigned(value); }
  bool ReadInt(int32_t& value) { return ReadAs<uint32_t>(value); }
  bool ReadUInt(uint32_t& value) { return ReadUnsigned(value); }
  bool ReadLong(int64_t& value) { return ReadAs<uint64_t>(value); }
  bool ReadULong(uint64_t& value) { return ReadUnsigned(value); }
  bool ReadFloat(float& value) { return ReadAs<uint32_t>(value); }
  bool ReadDouble(double& value) { return ReadAs<uint64_t>(value); }
  // Replaces `array` with the next `size` bytes (the copy always starts at
  // index 0 of the array).
  bool ReadByteArray(std::vector<uint8_t>& array, int32_t size);
  // Copies the next out.size() bytes into `out`.
  bool ReadBytes(std::span<uint8_t> out);

  // Look at the next byte or int32 without moving the cursor.
  bool PeekByte(uint8_t& value);
  bool PeekInt(int32_t& value);
  // Moves the cursor `size` bytes forward.
  bool Skip(int32_t size);

  // The next `size` bytes for a direct read, or null (and failed) when fewer
  // remain. The cursor is advanced past them.
  const uint8_t* Take(int32_t size) {
    if (_failed || size < 0 || size > _size - _position) return TakeFailed();
    const uint8_t* at = _data + _position;
    _position += size;
    return at;
  }
  // Room for a direct write of `size` bytes, or null (and failed) when the
  // buffer is read-only or too small. The cursor is advanced past them.
  uint8_t* Reserve(int32_t size) {
    if (_failed || _writable == nullptr || size < 0 || size > _size - _position) return ReserveFailed();
    uint8_t* at = _writable + _position;
    _position += size;
    return at;
  }

  // Big-endian stores and loads of unsigned integers, for direct access.
  template <class U>
  static void StoreBigEndian(uint8_t* out, U value) {
    if constexpr (std::endian::native == std::endian::little || std::endian::native == std::endian::big) {
      if constexpr (std::endian::native == std::endian::little) value = ByteSwap(value);
      std::memcpy(out, &value, sizeof(U));
    } else {
      for (int i = static_cast<int>(sizeof(U)) - 1; i >= 0; --i) {
        out[i] = static_cast<uint8_t>(value & 0xFFu);
        value = static_cast<U>(value >> 8);
      }
    }
  }
  template <class U>
  static U LoadBigEndian(const uint8_t* in) {
    U value = 0;
    if constexpr (std::endian::native == std::endian::little || std::endian::native == std::endian::big) {
      std::memcpy(&value, in, sizeof(U));
      if constexpr (std::endian::native == std::endian::little) value = ByteSwap(value);
    } else {
      for (size_t i = 0; i < sizeof(U); ++i) value = static_cast<U>((value << 8) | in[i]);
    }
    return value;
  }

 private:
  template <class U>
  static U ByteSwap(U value) {
    if constexpr (sizeof(U) == 1) {
      return value;
    } else if constexpr (sizeof(U) == 2) {
      return __builtin_bswap16(value);
    } else if constexpr (sizeof(U) == 4) {
      return __builtin_bswap32(value);
    } else {
      static_assert(sizeof(U) == 8);
      return __builtin_bswap64(value);
    }
  }
  template <class U>
  bool WriteUnsigned(U value) {
    uint8_t* out = Reserve(static_cast<int32_t>(sizeof(U)));
    if (out == nullptr) return false;
    StoreBigEndian(out, value);
    return true;
  }
  template <class U>
  bool ReadUnsigned(U& value) {
    const uint8_t* in = Take(static_cast<int32_t>(sizeof(U)));
    if (in == nullptr) return false;
    value = LoadBigEndian<U>(in);
    return true;
  }
  // Reads the bits of a U into a T of the same size.
  template <class U, class T>
  bool ReadAs(T& value) {
    U bits = 0;
    if (!ReadUnsigned(bits)) return false;
    value = std::bit_cast<T>(bits);
    return true;
  }
  // Record why a Take or Reserve failed; always null.
  const uint8_t* TakeFailed();
  uint8_t* ReserveFailed();

  uint8_t* _writable = nullptr;  // null for a read-only packer
  const uint8_t* _data = nullptr;
  int32_t _size = 0;
  int32_t _position = 0;
  bool _failed = false;
  std::string _error;
};

}  // namespace lan
