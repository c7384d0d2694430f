#pragma once
// The member names of the 32-bit enumerations that variables hold, in value
// order: VeskEnumMembers<E> is specialised beside each enumeration. The names
// are the stored and shown forms of the values.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/FieldList.h"

namespace vesk {

template <class E>
struct VeskEnumMembers;  // static constexpr std::array<engine::EnumName, N> kMembers; static constexpr std::string_view kName;

template <class E>
concept VeskEnumeration = std::is_enum_v<E> && sizeof(E) == 4 && requires {
  VeskEnumMembers<E>::kMembers;
  VeskEnumMembers<E>::kName;
};

template <VeskEnumeration E>
std::span<const engine::EnumName> EnumMembersOf() {
  return {VeskEnumMembers<E>::kMembers.data(), VeskEnumMembers<E>::kMembers.size()};
}

// The member's name, or the value in decimal when no member has it.
template <VeskEnumeration E>
std::string EnumToString(E value) {
  const auto number = static_cast<std::int64_t>(value);
  for (const engine::EnumName& member : VeskEnumMembers<E>::kMembers) {
    if (member.value == number) return std::string(member.name);
  }
  return std::to_string(static_cast<std::int32_t>(value));
}

// A member's exact name (letter case counts) or a decimal number; nullopt
// for anything else.
std::optional<std::int64_t> ParseEnumText(std::string_view text, std::span<const engine::EnumName> members);

template <VeskEnumeration E>
std::optional<E> EnumFromString(std::string_view text) {
  const auto number = ParseEnumText(text, EnumMembersOf<E>());
  if (!number) return std::nullopt;
  return static_cast<E>(static_cast<std::int32_t>(*number));
}

}  // namespace vesk
