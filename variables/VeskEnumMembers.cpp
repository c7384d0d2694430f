/*
 * Turns text back into an enumeration value: member names are tried first, then an
 * invariant-culture integer, which need not belong to any member.
 */
#include "variables/VeskEnumMembers.h"

#include "engine/services/Culture.h"

namespace vesk {

std::optional<std::int64_t> ParseEnumText(std::string_view text, std::span<const engine::EnumName> members) {
  for (const engine::EnumName& member : members) {
    if (member.name == text) return member.value;
  }
  std::int32_t number = 0;
  if (engine::Culture::Invariant().TryParse(text, number, engine::NumberStyles::Integer)) return number;
  return std::nullopt;
}

}  // namespace vesk
