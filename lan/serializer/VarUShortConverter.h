#pragma once
// uint16_t as a varint of 1 to 3 bytes.

#include <cstdint>
#include <memory>

#include "lan/serializer/VarintConverter.h"

namespace lan {

class VarUShortConverter final : public VarintConverter<uint16_t> {
 public:
  static std::shared_ptr<Converter> constract() { return std::make_shared<VarUShortConverter>(); }
};

}  // namespace lan
