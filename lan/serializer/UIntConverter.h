/*
 * Supplies only a factory for shared uint32_t converters; reading and writing come from the
 * FixedWidthConverter base.
 */
#pragma once
// uint32_t, 4 bytes big-endian.

#include <cstdint>
#include <memory>

#include "lan/serializer/FixedWidthConverter.h"

namespace lan {

class UIntConverter final : public FixedWidthConverter<uint32_t> {
 public:
  static std::shared_ptr<Converter> constract() { return std::make_shared<UIntConverter>(); }
};

}  // namespace lan
