#include "lan/serializer/DateTimeConverter.h"

namespace lan {

bool DateTimeConverter::SerializeValue(BytePacker& packer, const DateTime& data) const {
  return packer.Write(static_cast<uint8_t>(1)) && packer.Write(data.ToBinary());
}

bool DateTimeConverter::DeserializeValue(BytePacker& packer, DateTime& out) const {
  uint8_t presence = 0;
  if (!packer.ReadByte(presence)) return false;
  if (presence == 0) {
    out = DateTime();
    return true;
  }
  int64_t binary = 0;
  if (!packer.ReadLong(binary)) return false;
  if (!DateTime::FromBinary(binary, out)) return packer.Fail(kBadDate);
  return true;
}

int32_t DateTimeConverter::ValueDataSize(const DateTime&) const { return 9; }

bool DateTimeConverter::SkipValue(BytePacker& packer, int32_t& size) const {
  uint8_t presence = 0;
  if (!packer.PeekByte(presence)) return false;
  const int32_t passed = presence == 0 ? 1 : 9;
  if (!packer.Skip(passed)) return false;
  size = passed;
  return true;
}

}  // namespace lan
