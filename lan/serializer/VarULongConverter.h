#pragma once
// uint64_t as a varint of 1 to 10 bytes: the maximum is nine FF, then 01.

#include <cstdint>
#include <memory>

#include "lan/serializer/VarintConverter.h"

namespace lan {

class VarULongConverter final : public VarintConverter<uint64_t> {
 public:
  static std::shared_ptr<Converter> constract() { return std::make_shared<VarULongConverter>(); }
};

}  // namespace lan
