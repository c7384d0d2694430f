#pragma once
// TimeSpan: a presence byte 01, then the signed int64 tick count,
// big-endian: 9 bytes. The null form is the byte 00; use
// std::optional<TimeSpan> to keep null.

#include <memory>

#include "lan/serializer/PresenceByteConverter.h"
#include "lan/serializer/TimeSpan.h"

namespace lan {

class TimeSpanConverter final : public PresenceByteConverter<TimeSpan, TimeSpanConverter, 9> {
 public:
  static std::shared_ptr<Converter> constract() { return std::make_shared<TimeSpanConverter>(); }

 private:
  friend class PresenceByteConverter<TimeSpan, TimeSpanConverter, 9>;

  static bool WriteBody(BytePacker& packer, const TimeSpan& data);
  static bool ReadBody(BytePacker& packer, TimeSpan& out);
};

}  // namespace lan
