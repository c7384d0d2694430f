/*
 * Carries a DateTime as one 64-bit integer, reporting kBadDate only when the integer was read but
 * FromBinary rejects it.
 */
#include "lan/serializer/DateTimeConverter.h"

namespace lan {

bool DateTimeConverter::WriteBody(BytePacker& packer, const DateTime& data) { return packer.Write(data.ToBinary()); }

bool DateTimeConverter::ReadBody(BytePacker& packer, DateTime& out) {
  int64_t binary = 0;
  if (!packer.ReadLong(binary)) return false;
  if (!DateTime::FromBinary(binary, out)) return packer.Fail(kBadDate);
  return true;
}

}  // namespace lan
