// Reads arbitrary bytes as each time-tracker record type: a damaged text must
// be refused, never crash or allocate beyond what the bytes can hold, and
// whatever is accepted must be written and read back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "devtools/tracker/TimeTrackerXml.h"
#include "engine/services/Culture.h"

namespace {

class FixedClock final : public vesk::TimeTrackerClock {
 public:
  engine::DateTime Now() const override { return engine::DateTime::FromTicks(639'000'000'000'000'000); }
};

template <typename T>
void RoundTrip(std::string_view bytes, T record) {
  std::string error;
  if (!vesk::TimeTrackerXml::Read(bytes, record, error)) return;
  const std::string written = vesk::TimeTrackerXml::Write(record);
  if (!vesk::TimeTrackerXml::Read(written, record, error)) std::abort();
  if (vesk::TimeTrackerXml::Write(record) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const FixedClock clock;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  RoundTrip(bytes, vesk::TimeTrackerInfo(clock, engine::Culture::Invariant()));
  RoundTrip(bytes, vesk::TimeTrackerTask());
  RoundTrip(bytes, vesk::TimeTrackerSettings());
  return 0;
}
