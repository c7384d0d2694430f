/*
 * Adds to FixedWidthConverter<int16_t> a factory that returns a new shared instance as a plain
 * Converter pointer.
 */
#pragma once
// int16_t, 2 bytes big-endian.

#include <cstdint>
#include <memory>

#include "lan/serializer/FixedWidthConverter.h"

namespace lan {

class ShortConverter final : public FixedWidthConverter<int16_t> {
 public:
  static std::shared_ptr<Converter> constract() { return std::make_shared<ShortConverter>(); }
};

}  // namespace lan
