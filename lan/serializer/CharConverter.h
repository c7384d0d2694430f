#pragma once
// One UTF-16 code unit (char16_t), 2 bytes big-endian.

#include <cstdint>
#include <memory>

#include "lan/serializer/FixedWidthConverter.h"

namespace lan {

class CharConverter final : public FixedWidthConverter<char16_t> {
 public:
  static std::shared_ptr<Converter> constract() { return std::make_shared<CharConverter>(); }
};

}  // namespace lan
