#pragma once
// DateTime: a presence byte 01, then the 64-bit binary form (ticks in bits 0
// to 61, the kind in bits 62 and 63), big-endian: 9 bytes. The null form is
// the byte 00; use std::optional<DateTime> to keep null. A tick count outside
// the valid range is malformed data.

#include <memory>
#include <string_view>

#include "lan/serializer/DateTime.h"
#include "lan/serializer/PresenceByteConverter.h"

namespace lan {

class DateTimeConverter final : public PresenceByteConverter<DateTime, DateTimeConverter, 9> {
 public:
  static constexpr std::string_view kBadDate = "The date and time is out of range.";

  static std::shared_ptr<Converter> constract() { return std::make_shared<DateTimeConverter>(); }

 private:
  friend class PresenceByteConverter<DateTime, DateTimeConverter, 9>;

  static bool WriteBody(BytePacker& packer, const DateTime& data);
  static bool ReadBody(BytePacker& packer, DateTime& out);
};

}  // namespace lan
