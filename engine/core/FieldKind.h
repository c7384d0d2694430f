#pragma once
// The type categories of declared fields (see FieldList.h).

#include <cstdint>

namespace engine {

enum class FieldKind : std::uint8_t {
  Bool,
  Int,
  Float,
  Double,
  Text,
  Vector2,
  Vector3,
  Vector4,
  Quaternion,
  Color,
  Enum,
  ObjectRef,
  List,
  Record,
  // A scene-bound event's designer-bound calls (PersistentCallList.h).
  PersistentCalls,
};

}  // namespace engine
