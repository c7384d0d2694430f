/*
 * Fits uint8_t into the fixed-width converter and supplies the factory that DataSerializer
 * registers for it.
 */
#pragma once
// uint8_t as 1 byte.

#include <cstdint>
#include <memory>

#include "lan/serializer/FixedWidthConverter.h"

namespace lan {

class ByteConverter final : public FixedWidthConverter<uint8_t> {
 public:
  static std::shared_ptr<Converter> constract() { return std::make_shared<ByteConverter>(); }
};

}  // namespace lan
