#pragma once
// uint32_t as a varint of 1 to 5 bytes.

#include <cstdint>
#include <memory>

#include "lan/serializer/VarintConverter.h"

namespace lan {

class VarUIntConverter final : public VarintConverter<uint32_t> {
 public:
  static std::shared_ptr<Converter> constract() { return std::make_shared<VarUIntConverter>(); }
};

}  // namespace lan
