/*
 * Wraps each converter's SkipValue so that the caller's size changes only when the whole skip
 * succeeded.
 */
#include "lan/serializer/Converter.h"

#include "lan/serializer/BytePacker.h"

namespace lan {

bool Converter::GetDataSize(BytePacker& packer, int32_t& size) const {
  if (packer.Failed()) return false;
  int32_t passed = 0;
  if (!SkipValue(packer, passed) || packer.Failed()) return false;
  size = passed;
  return true;
}

}  // namespace lan
