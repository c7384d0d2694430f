/*
 * Gives FixedWidthConverter<int32_t> a name and a factory; sequences and member fields recognise
 * that base by dynamic_cast.
 */
#pragma once
// int32_t, 4 bytes big-endian: 1 is 00 00 00 01.

#include <cstdint>
#include <memory>

#include "lan/serializer/FixedWidthConverter.h"

namespace lan {

class IntConverter final : public FixedWidthConverter<int32_t> {
 public:
  static std::shared_ptr<Converter> constract() { return std::make_shared<IntConverter>(); }
};

}  // namespace lan
