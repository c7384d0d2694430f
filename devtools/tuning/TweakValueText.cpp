/*
 * Converts a variable's value to text and back by finding its concrete type at run time. WithKind
 * tries each supported VeskVar type and hands the match to a generic lambda, where TextOf or Parse
 * picks the conversion at compile time. Enumerations take a separate path by member name. Read and
 * Write choose the same field from the play state, so text read outside play describes the default
 * and text read during play the runtime value.
 */
#include "devtools/tuning/TweakValueText.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdint>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/services/Culture.h"
#include "engine/services/FieldJson.h"
#include "ui/VeskEnumAssigner.h"
#include "variables/LayerMask.h"
#include "variables/SceneReference.h"
#include "variables/VeskVar.h"

namespace vesk {

namespace {

// A value wrapped as a record, so the engine's JSON of any field kind can
// be written and read on its own.
template <class T>
struct Holder {
  T value{};
  static void DeclareFields(engine::FieldListBuilder& f) { f.Add("value", &Holder::value); }
};

// Writes the wrapped record, then cuts out the inner value: a record {"value":{"x":1}} gives
// {"x":1}. The result is empty when the record does not parse or lacks the key.
template <class T>
std::string JsonOf(const T& value) {
  const Holder<T> holder{value};
  const nlohmann::json wrapped = nlohmann::json::parse(engine::FieldJson::Write(holder), nullptr, false);
  if (wrapped.is_discarded() || !wrapped.contains("value")) return {};
  return wrapped["value"].dump();
}

template <class T>
bool FromJson(std::string_view text, T& value) {
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded()) return false;
  Holder<T> holder{value};
  // The text is wrapped again under the same key before reading. The caller's value is replaced
  // only after the read succeeds.
  if (!engine::FieldJson::ReadOver(nlohmann::json{{"value", parsed}}.dump(), holder)) return false;
  value = std::move(holder.value);
  return true;
}

template <class T>
std::string TextOf(const T& value) {
  const engine::Culture& invariant = engine::Culture::Invariant();
  if constexpr (std::is_same_v<T, bool>) return value ? "True" : "False";
  else if constexpr (std::is_same_v<T, std::int32_t>) return invariant.ToString(value);
  else if constexpr (std::is_same_v<T, float>) return invariant.ToString(value, "R");
  else if constexpr (std::is_same_v<T, std::string>) return value;
  else return JsonOf(value);
}

template <class T>
bool Parse(std::string_view text, T& value) {
  const engine::Culture& invariant = engine::Culture::Invariant();
  if constexpr (std::is_same_v<T, bool>) {
    std::string lower;
    for (char c : text) {
      // Letter case and spaces are ignored, so " TRUE " reads as true. Other spellings such as "1"
      // are refused.
      if (c != ' ') lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (lower != "true" && lower != "false") return false;
    value = lower == "true";
    return true;
  } else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, float>) {
    return invariant.TryParse(text, value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    value = std::string(text);
    return true;
  } else {
    return FromJson(text, value);
  }
}

// Only object references can be missing. For every other type this is false at compile time, so an
// empty string still counts as a value.
template <class T>
bool IsMissing(const T& value) {
  if constexpr (std::is_same_v<T, engine::Handle<engine::GameObject>>) return value.IsNone();
  else return false;
}

bool Playing() { return engine::Application::Current().IsPlaying(); }

// Calls `f` with the variable as a VeskVar<T> of the first kind it is.
template <class V, class F>
bool WithKind(V& variable, F&& f) {
  // The null pointer argument only carries the type T into the lambda and is never dereferenced.
  // Constness follows the variable, so Read gets a const view and Write a mutable one.
  auto attempt = [&]<class T>(T*) {
    using Var = std::conditional_t<std::is_const_v<V>, const VeskVar<T>, VeskVar<T>>;
    if (auto* typed = dynamic_cast<Var*>(&variable)) {
      f(*typed);
      return true;
    }
    return false;
  };
  // The chain stops at the first match, so `f` runs at most once. The result is false when no
  // listed type fits.
  return attempt(static_cast<bool*>(nullptr)) || attempt(static_cast<std::int32_t*>(nullptr)) ||
         attempt(static_cast<float*>(nullptr)) || attempt(static_cast<std::string*>(nullptr)) ||
         attempt(static_cast<engine::Vector2*>(nullptr)) || attempt(static_cast<engine::Vector3*>(nullptr)) ||
         attempt(static_cast<LayerMask*>(nullptr)) || attempt(static_cast<SceneReference*>(nullptr)) ||
         attempt(static_cast<engine::Handle<engine::GameObject>*>(nullptr));
}

}  // namespace

std::optional<std::string> TweakValueText::Read(const VeskDataAsset& variable) {
  // Tested first because enumerations are handled by member name and not through the list in
  // WithKind.
  if (variable.GetValueType().IsEnum()) return variable.GetStringValue();
  std::optional<std::string> text;
  WithKind(variable, [&](const auto& typed) {
    const auto& value = Playing() ? typed._runtimeValue : typed._defaultValue;
    if (!IsMissing(value)) text = TextOf(value);
  });
  return text;
}

bool TweakValueText::Write(VeskDataAsset& variable, std::string_view text) {
  if (variable.GetValueType().IsEnum()) return VeskEnumAssigner::AssignByName(variable, text);
  bool written = false;
  WithKind(variable, [&](auto& typed) {
    auto& field = Playing() ? typed._runtimeValue : typed._defaultValue;
    // Mirrors Read: a reference to nothing has no text and takes none either.
    if (IsMissing(field)) return;
    // Parsing works on a copy, so text that fails to convert leaves the field as it was.
    auto parsed = field;
    if (!Parse(text, parsed)) return;
    field = std::move(parsed);
    written = true;
  });
  return written;
}

void TweakValueText::Notify(VeskDataAsset& variable) {
  // OnValueChanged does the whole job for a listed type. The lines below run only when no type
  // matched.
  if (WithKind(variable, [](auto& typed) { typed.OnValueChanged(); })) return;
  // Enumeration variables: the same two steps through the base.
  variable.Dispatch();
  variable.Save();
}

}  // namespace vesk
