/*
 * Turns integers into 7-bit groups and back, with one writing loop and one reading loop that serve
 * both BytePacker and standard streams through small put and get callables. Signed writers
 * zigzag-map at their own width first, while unsigned ones pass the value straight on. Readers
 * collect the raw bits in a uint64_t, and ReadAs cuts them to the wanted type. The size and value
 * results are assigned only once a whole varint went through.
 */
#include "lan/serializer/VarintBitConverter.h"

namespace lan {
namespace {

// Writes through `put(byte)`, which returns false when the byte can't go.
template <class Put>
bool WriteVarint(uint64_t value, int32_t& size, Put put) {
  int32_t written = 0;
  // The loop tests at its end so that 0 still yields one byte. For 200 the first pass puts C8 (48
  // with bit 7 set) and leaves 1, and the second puts 01.
  do {
    uint8_t byte = static_cast<uint8_t>(value & 0x7F);
    value >>= 7;
    if (value != 0) byte |= 0x80;
    if (!put(byte)) return false;
    ++written;
  } while (value != 0);
  size = written;
  return true;
}

// Reads through `get(byte)`, which returns false at the end of the data;
// `tooLarge()` reports a varint longer than the width allows.
template <class Get, class TooLarge>
bool ReadVarint(int32_t sizeBites, uint64_t& value, int32_t& size, Get get, TooLarge tooLarge) {
  uint64_t result = 0;
  int32_t shift = 0;
  int32_t read = 0;
  uint8_t byte = 0;
  do {
    if (!get(byte)) return false;
    ++read;
    // The test follows the read, so the offending byte is already consumed. It precedes the shift,
    // so for widths up to 64 no shift reaches 64, which would be undefined. With 16 bits the
    // shifts 0, 7 and 14 pass and 21 fails on the fourth byte; with 64 bits the last one allowed
    // is 63.
    if (shift > sizeBites) return tooLarge();
    result |= static_cast<uint64_t>(byte & 0x7F) << shift;
    shift += 7;
  } while ((byte & 0x80) != 0);
  value = result;
  size = read;
  return true;
}

bool PackerRead(BytePacker& packer, int32_t bits, uint64_t& value, int32_t& size) {
  return ReadVarint(
      bits, value, size, [&packer](uint8_t& byte) { return packer.ReadByte(byte); },
      [&packer] { return packer.Fail(VarintBitConverter::kTooLarge); });
}

bool StreamRead(std::istream& stream, int32_t bits, uint64_t& value, int32_t& size) {
  return ReadVarint(
      bits, value, size,
      [&stream](uint8_t& byte) {
        // The int result of get keeps a data byte FF apart from the end marker, so the comparison
        // must come before the cut to uint8_t.
        const auto c = stream.get();
        if (c == std::istream::traits_type::eof()) return false;
        byte = static_cast<uint8_t>(c);
        return true;
      },
      [&stream] {
        // A varint that is too long isn't a stream error by itself; setting failbit makes later
        // reads fail as well until the caller clears the state.
        stream.setstate(std::ios::failbit);
        return false;
      });
}

bool StreamWrite(std::ostream& stream, uint64_t value, int32_t& size) {
  // Unlike the packer path, nothing checks for room beforehand, so a stream that fails midway may
  // already have taken the first bytes.
  return WriteVarint(value, size, [&stream](uint8_t byte) {
    stream.put(static_cast<char>(byte));
    return static_cast<bool>(stream);
  });
}

// Reads one varint of a T's width and decodes it as a T.
template <class T, class Source>
bool ReadAs(Source& source, T& value, int32_t& size) {
  uint64_t raw = 0;
  // The type of `source` picks the packer or the stream overload. On failure `value` keeps what it
  // held.
  if (!VarintBitConverter::ToTarget(source, static_cast<int32_t>(8 * sizeof(T)), raw, size)) return false;
  // The raw value may be wider than T: FF FF 7F read as uint16_t gives 1FFFFF, which is cut to
  // FFFF.
  value = VarintBitConverter::FromVarintValue<T>(raw);
  return true;
}

}  // namespace

// The left shift is done unsigned to keep it defined for negative values. The right shift copies
// the sign, giving 0 or all ones: -3 at 16 bits is ...FFFA xor ...FFFF, which is 5.
int64_t VarintBitConverter::EncodeZigZag(int64_t value, int32_t bitLength) {
  return static_cast<int64_t>((static_cast<uint64_t>(value) << 1) ^
                              static_cast<uint64_t>(value >> (bitLength - 1)));
}

// The low bit holds the sign and becomes a mask of 0 or all ones: 5 gives 2 xor all ones, which is
// -3.
int64_t VarintBitConverter::DecodeZigZag(uint64_t value) {
  return static_cast<int64_t>((value >> 1) ^ (uint64_t{0} - (value & 1)));
}

// Must agree with WriteVarint, because GetVarintBytes relies on it for the room check: 127 takes 1
// byte, 128 takes 2 and 16384 takes 3.
int32_t VarintBitConverter::VarintLength(uint64_t value) {
  int32_t length = 1;
  while (value >= 0x80) {
    value >>= 7;
    ++length;
  }
  return length;
}

bool VarintBitConverter::GetVarintBytes(uint64_t value, BytePacker& packer, int32_t& size) {
  // Room is checked first so that a failed write leaves no partial varint.
  if (packer.Reserve(0) == nullptr) return false;
  const int32_t length = VarintLength(value);
  if (length > packer.Remaining()) return packer.Fail(BytePacker::kNoRoom);
  return WriteVarint(value, size, [&packer](uint8_t byte) { return packer.Write(byte); });
}

bool VarintBitConverter::SerializeShort(int16_t value, BytePacker& packer, int32_t& size) {
  return GetVarintBytes(ToVarintValue(value), packer, size);
}
bool VarintBitConverter::SerializeUShort(uint16_t value, BytePacker& packer, int32_t& size) {
  return GetVarintBytes(value, packer, size);
}
bool VarintBitConverter::SerializeInt(int32_t value, BytePacker& packer, int32_t& size) {
  return GetVarintBytes(ToVarintValue(value), packer, size);
}
bool VarintBitConverter::SerializeUInt(uint32_t value, BytePacker& packer, int32_t& size) {
  return GetVarintBytes(value, packer, size);
}
bool VarintBitConverter::SerializeLong(int64_t value, BytePacker& packer, int32_t& size) {
  return GetVarintBytes(ToVarintValue(value), packer, size);
}
bool VarintBitConverter::SerializeULong(uint64_t value, BytePacker& packer, int32_t& size) {
  return GetVarintBytes(value, packer, size);
}

bool VarintBitConverter::ToTarget(BytePacker& packer, int32_t sizeBites, uint64_t& value, int32_t& size) {
  return PackerRead(packer, sizeBites, value, size);
}

bool VarintBitConverter::ToShort(BytePacker& packer, int16_t& value, int32_t& size) {
  return ReadAs(packer, value, size);
}
bool VarintBitConverter::ToUShort(BytePacker& packer, uint16_t& value, int32_t& size) {
  return ReadAs(packer, value, size);
}
bool VarintBitConverter::ToInt(BytePacker& packer, int32_t& value, int32_t& size) { return ReadAs(packer, value, size); }
bool VarintBitConverter::ToUInt(BytePacker& packer, uint32_t& value, int32_t& size) {
  return ReadAs(packer, value, size);
}
bool VarintBitConverter::ToLong(BytePacker& packer, int64_t& value, int32_t& size) { return ReadAs(packer, value, size); }
bool VarintBitConverter::ToULong(BytePacker& packer, uint64_t& value, int32_t& size) {
  return ReadAs(packer, value, size);
}

bool VarintBitConverter::GetVarintBytes(uint64_t value, std::ostream& stream, int32_t& size) {
  return StreamWrite(stream, value, size);
}
bool VarintBitConverter::SerializeShort(int16_t value, std::ostream& stream, int32_t& size) {
  return StreamWrite(stream, ToVarintValue(value), size);
}
bool VarintBitConverter::SerializeUShort(uint16_t value, std::ostream& stream, int32_t& size) {
  return StreamWrite(stream, value, size);
}
bool VarintBitConverter::SerializeInt(int32_t value, std::ostream& stream, int32_t& size) {
  return StreamWrite(stream, ToVarintValue(value), size);
}
bool VarintBitConverter::SerializeUInt(uint32_t value, std::ostream& stream, int32_t& size) {
  return StreamWrite(stream, value, size);
}
bool VarintBitConverter::SerializeLong(int64_t value, std::ostream& stream, int32_t& size) {
  return StreamWrite(stream, ToVarintValue(value), size);
}
bool VarintBitConverter::SerializeULong(uint64_t value, std::ostream& stream, int32_t& size) {
  return StreamWrite(stream, value, size);
}

bool VarintBitConverter::ToTarget(std::istream& stream, int32_t sizeBites, uint64_t& value, int32_t& size) {
  return StreamRead(stream, sizeBites, value, size);
}

bool VarintBitConverter::ToShort(std::istream& stream, int16_t& value, int32_t& size) {
  return ReadAs(stream, value, size);
}
bool VarintBitConverter::ToUShort(std::istream& stream, uint16_t& value, int32_t& size) {
  return ReadAs(stream, value, size);
}
bool VarintBitConverter::ToInt(std::istream& stream, int32_t& value, int32_t& size) { return ReadAs(stream, value, size); }
bool VarintBitConverter::ToUInt(std::istream& stream, uint32_t& value, int32_t& size) {
  return ReadAs(stream, value, size);
}
bool VarintBitConverter::ToLong(std::istream& stream, int64_t& value, int32_t& size) { return ReadAs(stream, value, size); }
bool VarintBitConverter::ToULong(std::istream& stream, uint64_t& value, int32_t& size) {
  return ReadAs(stream, value, size);
}

}  // namespace lan
