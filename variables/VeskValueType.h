#pragma once
// What a data asset's GetValueType answers: the C++ type of its value (or the
// asset's own class), and for enumerations their name and members, so that
// callers learn whether a variable holds an enumeration and which one.

#include <span>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/FieldList.h"
#include "engine/core/TypeName.h"

namespace vesk {

class VeskValueType {
 public:
  explicit VeskValueType(const std::type_info& type) : _type(&type) {}
  VeskValueType(const std::type_info& type, std::string_view enumName, std::span<const engine::EnumName> members)
      : _type(&type), _enumName(enumName), _members(members), _isEnum(true) {}

  const std::type_info& Type() const { return *_type; }
  bool IsEnum() const { return _isEnum; }
  // Enumerations: the enumeration's name; others: the class name without namespaces.
  std::string Name() const { return _isEnum ? std::string(_enumName) : engine::TypeNameOf(*_type); }
  // Enumerations: the members in value order; others: empty.
  std::span<const engine::EnumName> EnumMembers() const { return _members; }

  template <class T>
  bool Is() const {
    return *_type == typeid(T);
  }
  friend bool operator==(const VeskValueType& a, const VeskValueType& b) { return *a._type == *b._type; }

 private:
  const std::type_info* _type;
  std::string_view _enumName;
  std::span<const engine::EnumName> _members;
  bool _isEnum = false;
};

}  // namespace vesk
