#pragma once
// int64_t as a zigzag varint of 1 to 10 bytes.

#include <cstdint>
#include <memory>

#include "lan/serializer/VarintConverter.h"

namespace lan {

class VarLongConverter final : public VarintConverter<int64_t> {
 public:
  static std::shared_ptr<Converter> constract() { return std::make_shared<VarLongConverter>(); }
};

}  // namespace lan
