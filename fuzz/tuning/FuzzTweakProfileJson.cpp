// Reads arbitrary bytes as a stored tuning profile: a damaged text must be
// refused, never crash; whatever is accepted must be written and read back
// to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "devtools/tuning/TweakProfile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::unique_ptr<engine::Engine> context = [] {
    engine::Log::SetConsoleEnabled(false);
    return std::make_unique<engine::Engine>();
  }();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto* profile = engine::Object::Create<vesk::TweakProfile>("Fuzz");
  if (profile->ReadJson(bytes)) {
    const std::string written = profile->ToJson();
    auto* again = engine::Object::Create<vesk::TweakProfile>("Again");
    if (!again->ReadJson(written) || again->ToJson() != written) std::abort();
    engine::Object::DestroyImmediate(again);
  }
  engine::Object::DestroyImmediate(profile);
  return 0;
}
