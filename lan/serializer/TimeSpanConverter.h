#pragma once
// TimeSpan: a presence byte 01, then the signed int64 tick count,
// big-endian: 9 bytes. The null form is the byte 00; use
// std::optional<TimeSpan> to keep null.

#include <memory>

#include "lan/serializer/TimeSpan.h"
#include "lan/serializer/TypedConverter.h"

namespace lan {

class TimeSpanConverter final : public TypedConverter<TimeSpan> {
 public:
  static std::shared_ptr<Converter> constract() { return std::make_shared<TimeSpanConverter>(); }

  Converter::NullForm GetNullForm() const override { return Converter::NullForm::PresenceByte; }
  int32_t MinDataSize() const override { return 1; }

 protected:
  bool SerializeValue(BytePacker& packer, const TimeSpan& data) const override;
  bool DeserializeValue(BytePacker& packer, TimeSpan& out) const override;
  int32_t ValueDataSize(const TimeSpan& data) const override;
  bool SkipValue(BytePacker& packer, int32_t& size) const override;
};

}  // namespace lan
