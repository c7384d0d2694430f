/*
 * Supplies only a factory for shared uint64_t converters; reading and writing come from the
 * FixedWidthConverter base.
 */
#pragma once
// uint64_t, 8 bytes big-endian.

#include <cstdint>
#include <memory>

#include "lan/serializer/FixedWidthConverter.h"

namespace lan {

class ULongConverter final : public FixedWidthConverter<uint64_t> {
 public:
  static std::shared_ptr<Converter> constract() { return std::make_shared<ULongConverter>(); }
};

}  // namespace lan
