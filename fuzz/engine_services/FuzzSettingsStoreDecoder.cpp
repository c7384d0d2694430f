// Reads arbitrary bytes as the entries of a settings file whose header and
// checksum are right, so that every input reaches the entry decoder (the
// plain settings-file target stops at the checksum for almost all inputs).
// A decoded store must write out and read back to the same entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <variant>

#include "engine/services/SettingsStore.h"

namespace {

// The file's checksum: CRC-32 (IEEE 802.3, reflected), as the store writes it.
std::uint32_t Crc32(std::string_view bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return c ^ 0xFFFFFFFFu;
}

void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Floats are compared by their bits: a NaN read back is the same NaN.
bool Same(const engine::SettingsStore::Value& a, const engine::SettingsStore::Value& b) {
  if (a.index() != b.index()) return false;
  if (const float* f = std::get_if<float>(&a)) return std::memcmp(f, &std::get<float>(b), sizeof *f) == 0;
  return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // "VSKS", version 1, then the input (entry count and entries), then the
  // checksum over all of it.
  std::string bytes("VSKS", 4);
  PutU32(bytes, 1);
  bytes.append(reinterpret_cast<const char*>(data), size);
  PutU32(bytes, Crc32(bytes));

  engine::SettingsStore::Map values;
  if (!engine::SettingsStore::Deserialize(bytes, values)) return 0;
  engine::SettingsStore store;
  for (const auto& [key, value] : values) {
    std::visit(
        [&, &k = key](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, std::int32_t>) store.SetInt(k, v);
          if constexpr (std::is_same_v<V, float>) store.SetFloat(k, v);
          if constexpr (std::is_same_v<V, std::string>) store.SetString(k, v);
        },
        value);
  }
  engine::SettingsStore::Map again;
  if (!engine::SettingsStore::Deserialize(store.Serialize(), again) || again.size() != values.size()) std::abort();
  for (const auto& [key, value] : values) {
    const auto found = again.find(key);
    if (found == again.end() || !Same(found->second, value)) std::abort();
  }
  return 0;
}
