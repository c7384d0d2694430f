/*
 * Supplies only a factory for shared uint16_t converters; reading and writing come from the
 * FixedWidthConverter base.
 */
#pragma once
// uint16_t, 2 bytes big-endian.

#include <cstdint>
#include <memory>

#include "lan/serializer/FixedWidthConverter.h"

namespace lan {

class UShortConverter final : public FixedWidthConverter<uint16_t> {
 public:
  static std::shared_ptr<Converter> constract() { return std::make_shared<UShortConverter>(); }
};

}  // namespace lan
