/*
 * Bridges a run-time type to a typed enumeration value: a table maps each known type to a function
 * that wraps a number as that type, and assignment by name looks up both the function and the
 * member's number.
 */
#include "ui/VeskEnumAssigner.h"

#include <map>

#include "variables/GameState.h"
#include "variables/GameplayState.h"
#include "variables/LevelState.h"
#include "variables/MenuState.h"

namespace vesk {

namespace {

// Built on first use, so a registration made during static initialization also finds it ready.
std::map<std::type_index, std::any (*)(std::int64_t)>& Makers() {
  static std::map<std::type_index, std::any (*)(std::int64_t)> makers = [] {
    std::map<std::type_index, std::any (*)(std::int64_t)> known;
    // The null pointer argument only lets E be deduced and is never read.
    auto add = []<VeskEnumeration E>(auto& table, E*) {
      table[typeid(E)] = [](std::int64_t n) { return std::any(static_cast<E>(static_cast<std::int32_t>(n))); };
    };
    add(known, static_cast<GameState*>(nullptr));
    add(known, static_cast<LevelState*>(nullptr));
    add(known, static_cast<GameplayState*>(nullptr));
    add(known, static_cast<MenuState*>(nullptr));
    return known;
  }();
  return makers;
}

}  // namespace

// Registering a type again replaces its entry.
void VeskEnumAssigner::Add(std::type_index type, Make make) { Makers()[type] = make; }

bool VeskEnumAssigner::AssignByName(VeskDataAsset& variable, std::string_view name) {
  const VeskValueType type = variable.GetValueType();
  if (!type.IsEnum()) return false;
  const auto maker = Makers().find(std::type_index(type.Type()));
  if (maker == Makers().end()) return false;
  for (const engine::EnumName& member : type.EnumMembers()) {
    if (member.name != name) continue;
    variable.SetValue(maker->second(member.value));
    return true;
  }
  return false;
}

}  // namespace vesk
