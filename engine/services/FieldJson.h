#pragma once
// The engine's JSON of declared fields (FieldList): one compact JSON object
// whose members are the fields in declaration order. Forms: bool as
// true/false; integers and enums as JSON integers; floats as the shortest
// decimal that reads back as the same float; doubles likewise; texts as
// strings; Vector2/3/4 and Quaternion as {"x","y"[,"z"[,"w"]]}, Color as
// {"r","g","b","a"}; object references as {"objectId": n} (the packed
// ObjectId, valid within the run) or null for none; lists as arrays; records
// as nested objects; a scene-bound event's bound calls as an array of
// {"target": reference, "handler": text}. NaN and infinities are written as
// null.
//
// Reading over an existing value sets the members present and leaves the
// rest; a member of the wrong JSON type, an integer out of the field's range,
// or a reference to an object that no longer exists or has another type
// leaves that field (a reference: none) as it was. Lists (and bound calls)
// take the array's length. Text that is not a JSON object changes nothing
// and reads as false.
//
// Owners as FieldList describes them: an Object-derived value's `Object*`,
// a record's own address. Main thread (references resolve in the current
// engine context).

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/FieldList.h"
#include "engine/core/Object.h"

namespace engine {

class FieldJson {
 public:
  static std::string Write(const FieldList& fields, const void* owner);
  static bool ReadOver(std::string_view json, const FieldList& fields, void* owner);

  template <class T>
  static std::string Write(const T& value) {
    return Write(FieldListOf<T>(), Owner(const_cast<T&>(value)));
  }
  template <class T>
  static bool ReadOver(std::string_view json, T& value) {
    return ReadOver(json, FieldListOf<T>(), Owner(value));
  }
  // A new T (default-constructed, then read over); nullopt when the text is
  // not a JSON object. For records: engine objects are made by the engine.
  template <class T>
    requires(!std::is_base_of_v<Object, T>)
  static std::optional<T> Read(std::string_view json) {
    T value{};
    if (!ReadOver(json, value)) return std::nullopt;
    return value;
  }

 private:
  template <class T>
  static void* Owner(T& value) {
    if constexpr (std::is_base_of_v<Object, T>) {
      return static_cast<Object*>(&value);
    } else {
      return &value;
    }
  }
};

}  // namespace engine
