// Reads arbitrary bytes as a settings file: a damaged file must be refused or
// read, never crash or allocate beyond what the bytes can hold.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/services/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::SettingsStore::Map values;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  engine::SettingsStore::Deserialize(bytes, values);
  return 0;
}
