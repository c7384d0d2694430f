// Reads arbitrary texts as recorded input sequences: a bad file is a reason
// and no sequence, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/RecordFile.h"
#include "characters/RecordObject.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Log::SetConsoleEnabled(false);
  engine::Engine context;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  vesk::RecordObject* record = app::RecordFile::FromText(text, "fuzzed", error);
  if (record == nullptr && error.empty()) std::abort();
  if (record != nullptr) engine::Object::DestroyImmediate(record);
  return 0;
}
