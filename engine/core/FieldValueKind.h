/*
 * Maps a C++ value type to its FieldKind at compile time. Each listed math type inherits known =
 * true and its kind from one shared base, and other types fall to the primary template with known
 * = false.
 */
#pragma once
// Field kinds of the math value types (see FieldList.h).

#include "engine/core/FieldKind.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

template <class T>
struct FieldValueKind {
  static constexpr bool known = false;
  // Check known before trusting this: a type without a specialization also reads as Record.
  static constexpr FieldKind kind = FieldKind::Record;
};

template <FieldKind K>
struct KnownFieldValueKind {
  static constexpr bool known = true;
  static constexpr FieldKind kind = K;
};

template <>
struct FieldValueKind<Vector2> : KnownFieldValueKind<FieldKind::Vector2> {};
template <>
struct FieldValueKind<Vector3> : KnownFieldValueKind<FieldKind::Vector3> {};
template <>
struct FieldValueKind<Vector4> : KnownFieldValueKind<FieldKind::Vector4> {};
template <>
struct FieldValueKind<Quaternion> : KnownFieldValueKind<FieldKind::Quaternion> {};
template <>
struct FieldValueKind<Color> : KnownFieldValueKind<FieldKind::Color> {};

}  // namespace engine
