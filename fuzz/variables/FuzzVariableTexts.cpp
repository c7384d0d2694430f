// Reads arbitrary texts the way stored variable values are read back from the
// settings store: vector parts, enumeration names or numbers, flag lists.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "variables/GameState.h"
#include "variables/VeskEnumMembers.h"
#include "variables/VeskFlagList.h"
#include "variables/VeskVectorText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The texts are read in the current culture, which lives in the context.
  static engine::Engine context;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (int parts = 1; parts <= 3; ++parts) vesk::VeskVectorText::Split(text, parts);
  vesk::EnumFromString<vesk::GameState>(text);
  std::vector<bool> flags;
  vesk::VeskFlagList::Read(text, flags);
  return 0;
}
