// Parses arbitrary texts as numbers and dates in the invariant culture and in
// a comma culture, in every number style the game uses.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/services/Culture.h"
#include "engine/services/DateTime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const engine::Culture& invariant = engine::Culture::Invariant();
  static const engine::Culture german = engine::Culture::FromName("de-DE").value_or(invariant);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const engine::Culture* culture : {&invariant, &german}) {
    float f = 0;
    double d = 0;
    std::int32_t i = 0;
    std::int64_t l = 0;
    culture->TryParse(text, f);
    culture->TryParse(text, d, engine::NumberStyles::Any);
    culture->TryParse(text, i);
    culture->TryParse(text, l);
    engine::DateTime date;
    culture->TryParseDateTime(text, date);
  }
  engine::DateTime local;
  int offset = 0;
  engine::DateTime::TryParseRoundTrip(text, local, offset);
  return 0;
}
