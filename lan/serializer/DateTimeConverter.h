#pragma once
// DateTime: a presence byte 01, then the 64-bit binary form (ticks in bits 0
// to 61, the kind in bits 62 and 63), big-endian: 9 bytes. The null form is
// the byte 00; use std::optional<DateTime> to keep null. A tick count outside
// the valid range is malformed data.

#include <memory>
#include <string_view>

#include "lan/serializer/DateTime.h"
#include "lan/serializer/TypedConverter.h"

namespace lan {

class DateTimeConverter final : public TypedConverter<DateTime> {
 public:
  static constexpr std::string_view kBadDate = "The date and time is out of range.";

  static std::shared_ptr<Converter> constract() { return std::make_shared<DateTimeConverter>(); }

  Converter::NullForm GetNullForm() const override { return Converter::NullForm::PresenceByte; }
  int32_t MinDataSize() const override { return 1; }

 protected:
  bool SerializeValue(BytePacker& packer, const DateTime& data) const override;
  bool DeserializeValue(BytePacker& packer, DateTime& out) const override;
  int32_t ValueDataSize(const DateTime& data) const override;
  bool SkipValue(BytePacker& packer, int32_t& size) const override;
};

}  // namespace lan
