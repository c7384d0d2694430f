#pragma once
// What differs between the value kinds a VeskVar<T> holds: the zero value,
// the text form (GetStringValue and the log lines), the published
// invariant text of the remote choice, the equality of that choice, and the
// value-type descriptor. One specialisation per kind.
//
// Text forms: flags "True"/"False"; integers in decimal; floats in the
// general 7-digit form of the device's current number format; vectors as
// "(x, y[, z])" with one decimal and "." whatever the device's format; enum
// members by name; a layer mask as a fixed text; a scene object as the
// engine's text of it; a scene reference as the fixed text "SceneReference".

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "variables/LayerMask.h"
#include "variables/SceneReference.h"
#include "variables/VeskEnumMembers.h"
#include "variables/VeskValueText.h"
#include "variables/VeskValueType.h"

namespace vesk {

class VeskDataAsset;

// The fixed text that stands for every layer-mask value.
inline constexpr std::string_view kLayerMaskText = "LayerMask";

template <class T>
struct VeskValueTraits;

template <>
struct VeskValueTraits<bool> {
  static bool Zero() { return false; }
  static std::string Text(bool value) { return value ? "True" : "False"; }
  static std::string Published(bool value) { return Text(value); }
  static bool Equal(bool a, bool b) { return a == b; }
  static VeskValueType ValueType(bool, const VeskDataAsset&) { return VeskValueType(typeid(bool)); }
};

template <>
struct VeskValueTraits<std::int32_t> {
  static std::int32_t Zero() { return 0; }
  static std::string Text(std::int32_t value) { return std::to_string(value); }
  static std::string Published(std::int32_t value) { return Text(value); }
  static bool Equal(std::int32_t a, std::int32_t b) { return a == b; }
  static VeskValueType ValueType(std::int32_t, const VeskDataAsset&) { return VeskValueType(typeid(std::int32_t)); }
};

template <>
struct VeskValueTraits<float> {
  static float Zero() { return 0.0f; }
  static std::string Text(float value) { return VeskValueText::CurrentFloat(value); }
  static std::string Published(float value) { return VeskValueText::InvariantFloat(value); }
  static bool Equal(float a, float b) { return a == b; }
  static VeskValueType ValueType(float, const VeskDataAsset&) { return VeskValueType(typeid(float)); }
};

template <>
struct VeskValueTraits<LayerMask> {
  static LayerMask Zero() { return LayerMask{}; }
  static std::string Text(LayerMask) { return std::string(kLayerMaskText); }
  static std::string Published(LayerMask value) { return Text(value); }
  static bool Equal(LayerMask a, LayerMask b) { return a == b; }
  static VeskValueType ValueType(LayerMask, const VeskDataAsset&) { return VeskValueType(typeid(LayerMask)); }
};

template <>
struct VeskValueTraits<engine::Vector2> {
  static engine::Vector2 Zero() { return {}; }
  static std::string Text(const engine::Vector2& value) { return VeskValueText::Vector(value); }
  static std::string Published(const engine::Vector2& value) { return Text(value); }
  static bool Equal(const engine::Vector2& a, const engine::Vector2& b) { return a.x == b.x && a.y == b.y; }
  static VeskValueType ValueType(const engine::Vector2&, const VeskDataAsset&) {
    return VeskValueType(typeid(engine::Vector2));
  }
};

template <>
struct VeskValueTraits<engine::Vector3> {
  static engine::Vector3 Zero() { return {}; }
  static std::string Text(const engine::Vector3& value) { return VeskValueText::Vector(value); }
  static std::string Published(const engine::Vector3& value) { return Text(value); }
  static bool Equal(const engine::Vector3& a, const engine::Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
  }
  static VeskValueType ValueType(const engine::Vector3&, const VeskDataAsset&) {
    return VeskValueType(typeid(engine::Vector3));
  }
};

template <>
struct VeskValueTraits<std::string> {
  static std::string Zero() { return {}; }
  static std::string Text(const std::string& value) { return value; }
  static std::string Published(const std::string& value) { return value; }
  static bool Equal(const std::string& a, const std::string& b) { return a == b; }
  static VeskValueType ValueType(const std::string&, const VeskDataAsset&) {
    return VeskValueType(typeid(std::string));
  }
};

template <>
struct VeskValueTraits<engine::Handle<engine::GameObject>> {
  using H = engine::Handle<engine::GameObject>;
  static H Zero() { return {}; }
  static std::string Text(const H& value) { return value ? value->ToString() : std::string(); }
  static std::string Published(const H& value) { return Text(value); }
  // By identity; a missing object equals nothing.
  static bool Equal(const H& a, const H& b) { return a.Exists() && a == b; }
  static VeskValueType ValueType(const H& value, const VeskDataAsset& self);
};

template <>
struct VeskValueTraits<SceneReference> {
  static SceneReference Zero() { return {}; }
  static std::string Text(const SceneReference&) { return "SceneReference"; }
  // The scene name: empty whenever a reference made from a path is in use.
  static std::string Published(const SceneReference& value) { return value.SceneName(); }
  static bool Equal(const SceneReference& a, const SceneReference& b) { return a.Equals(b); }
  static VeskValueType ValueType(const SceneReference&, const VeskDataAsset&) {
    return VeskValueType(typeid(SceneReference));
  }
};

template <VeskEnumeration E>
struct VeskValueTraits<E> {
  static E Zero() { return static_cast<E>(0); }
  static std::string Text(E value) { return EnumToString(value); }
  static std::string Published(E value) { return Text(value); }
  static bool Equal(E a, E b) { return a == b; }
  static VeskValueType ValueType(E, const VeskDataAsset&) {
    return VeskValueType(typeid(E), VeskEnumMembers<E>::kName, EnumMembersOf<E>());
  }
};

}  // namespace vesk
