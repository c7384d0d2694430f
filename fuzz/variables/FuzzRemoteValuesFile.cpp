// Reads arbitrary texts as downloaded remote-values files: a bad text is
// refused with a reason and leaves the map as it was, never a crash; an
// accepted one holds only candidate-list texts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "variables/RemoteValuesFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const vesk::RemoteValuesFile::Map before{{"kept", "{\"values\":[]}"}};
  vesk::RemoteValuesFile::Map values = before;
  std::string error;
  if (vesk::RemoteValuesFile::Validate(text, values, error)) {
    for (const auto& [name, entry] : values) {
      if (!vesk::RemoteValuesFile::IsCandidateList(entry)) std::abort();
    }
  } else if (values != before || error.empty()) {
    std::abort();
  }
  values = before;
  if (!vesk::RemoteValuesFile::Parse(text, values, error) && values != before) std::abort();
  return 0;
}
