/*
 * Carries a TimeSpan body as its signed tick count; the output changes only after the whole read
 * succeeds.
 */
#include "lan/serializer/TimeSpanConverter.h"

namespace lan {

bool TimeSpanConverter::WriteBody(BytePacker& packer, const TimeSpan& data) { return packer.Write(data.Ticks()); }

bool TimeSpanConverter::ReadBody(BytePacker& packer, TimeSpan& out) {
  int64_t ticks = 0;
  if (!packer.ReadLong(ticks)) return false;
  out = TimeSpan(ticks);
  return true;
}

}  // namespace lan
