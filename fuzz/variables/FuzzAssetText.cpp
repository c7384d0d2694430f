// Reads arbitrary texts as designer asset files: a bad file is an error line
// and no asset, never a crash. Each asset made is destroyed again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "variables/VeskAssets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Log::SetConsoleEnabled(false);
  engine::Engine context;
  const std::string_view json(reinterpret_cast<const char*>(data), size);
  vesk::VeskAssets::LoadFromText("fuzzed", json);
  return 0;
}
