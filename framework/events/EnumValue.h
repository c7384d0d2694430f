#pragma once
// A value of any enumeration, as an EnumEvent carries it: the value's
// enumeration type and its number. A receiver reads it back as the type it
// expects (As<E>); asking for another enumeration gives nothing.

#include <cstdint>
#include <optional>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace vesk {

class EnumValue {
 public:
  template <class E>
    requires std::is_enum_v<E>
  static EnumValue Of(E value) {
    return EnumValue(typeid(E), static_cast<std::int64_t>(value));
  }

  std::type_index Type() const { return _type; }
  std::int64_t Number() const { return _number; }

  template <class E>
    requires std::is_enum_v<E>
  bool Is() const {
    return _type == std::type_index(typeid(E));
  }
  template <class E>
    requires std::is_enum_v<E>
  std::optional<E> As() const {
    if (!Is<E>()) return std::nullopt;
    return static_cast<E>(_number);
  }

  friend bool operator==(const EnumValue&, const EnumValue&) = default;

 private:
  EnumValue(std::type_index type, std::int64_t number) : _type(type), _number(number) {}

  std::type_index _type;
  std::int64_t _number;
};

}  // namespace vesk
