#include "lan/serializer/TimeSpanConverter.h"

namespace lan {

bool TimeSpanConverter::SerializeValue(BytePacker& packer, const TimeSpan& data) const {
  return packer.Write(static_cast<uint8_t>(1)) && packer.Write(data.Ticks());
}

bool TimeSpanConverter::DeserializeValue(BytePacker& packer, TimeSpan& out) const {
  uint8_t presence = 0;
  if (!packer.ReadByte(presence)) return false;
  if (presence == 0) {
    out = TimeSpan();
    return true;
  }
  int64_t ticks = 0;
  if (!packer.ReadLong(ticks)) return false;
  out = TimeSpan(ticks);
  return true;
}

int32_t TimeSpanConverter::ValueDataSize(const TimeSpan&) const { return 9; }

bool TimeSpanConverter::SkipValue(BytePacker& packer, int32_t& size) const {
  uint8_t presence = 0;
  if (!packer.PeekByte(presence)) return false;
  const int32_t passed = presence == 0 ? 1 : 9;
  if (!packer.Skip(passed)) return false;
  size = passed;
  return true;
}

}  // namespace lan
