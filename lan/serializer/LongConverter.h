/*
 * Adds a factory to FixedWidthConverter<int64_t>, the base that sequences detect to write elements
 * as one run.
 */
#pragma once
// int64_t, 8 bytes big-endian.

#include <cstdint>
#include <memory>

#include "lan/serializer/FixedWidthConverter.h"

namespace lan {

class LongConverter final : public FixedWidthConverter<int64_t> {
 public:
  static std::shared_ptr<Converter> constract() { return std::make_shared<LongConverter>(); }
};

}  // namespace lan
