/*
 * Writes an object's described fields as JSON text and reads such text back over an existing
 * object. FieldList says which fields there are, and each Field finds its value from the address
 * of its owner. WriteValue and ReadValue choose by field kind and call themselves for list
 * elements, and WriteObject and ReadObject for nested records, passing the inner address as the
 * new owner. Reading is a merge: members that are absent or mostly those of an unsuitable type
 * leave the present value alone, so defaults must be in the object beforehand.
 */
#include "engine/services/FieldJson.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Shared by the writer and the reader of object references; changing it makes references in texts
// already written unreadable.
constexpr const char* kObjectIdMember = "objectId";

// An empty tag that carries a list of types as a function argument, so WriteInteger and
// ReadInteger can take them off one at a time.
template <class... Ts>
struct TypeList {};
using Integers = TypeList<signed char, unsigned char, char, short, unsigned short, int, unsigned, long,
                          unsigned long, long long, unsigned long long>;

// A float's shortest decimal, as a double, so the JSON shows "0.1" and not
// the float's binary expansion.
Json FloatNumber(float value) {
  // JSON has no NaN or infinity, so these become null. ReadFloat refuses null, so reading it back
  // keeps whatever the field holds.
  if (!std::isfinite(value)) return nullptr;
  char buffer[32];
  // to_chars gives the shortest text that reads back as the same float. Widening 0.1f directly
  // would show as 0.10000000149011612.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  double widened = 0.0;
  std::from_chars(buffer, result.ptr, widened);
  return widened;
}

Json DoubleNumber(double value) {
  if (!std::isfinite(value)) return nullptr;
  return value;
}

// Tries the types in turn until As gives a pointer for the field's own type, then widens by
// signedness so that large unsigned values keep their magnitude. With the list used up the result
// is null.
template <class T, class... Rest>
Json WriteInteger(const Field& field, void* owner, TypeList<T, Rest...>) {
  if (T* v = field.As<T>(owner)) {
    if constexpr (std::is_signed_v<T>) return static_cast<int64_t>(*v);
    else return static_cast<uint64_t>(*v);
  }
  if constexpr (sizeof...(Rest) > 0) return WriteInteger(field, owner, TypeList<Rest...>{});
  else return nullptr;
}

// Finds the field's type as WriteInteger does, then stores the number only if it fits. One that
// does not fit, or that is written with a fraction such as 5.0, leaves the field unchanged.
template <class T, class... Rest>
void ReadInteger(const Field& field, void* owner, const Json& json, TypeList<T, Rest...>) {
  if (T* v = field.As<T>(owner)) {
    // The parser stores literals without a minus sign as unsigned, so 5 comes this way and -5 the
    // other. For an unsigned char, 300 exceeds 255 and is ignored.
    if (json.is_number_unsigned()) {
      const uint64_t n = json.get<uint64_t>();
      if (n <= static_cast<uint64_t>(std::numeric_limits<T>::max())) *v = static_cast<T>(n);
    } else if (json.is_number_integer()) {
      const int64_t n = json.get<int64_t>();
      if constexpr (std::is_signed_v<T>) {
        if (n >= std::numeric_limits<T>::min() && n <= std::numeric_limits<T>::max()) *v = static_cast<T>(n);
      } else {
        // The sign is tested before the cast, which would turn -1 into a huge positive number.
        if (n >= 0 && static_cast<uint64_t>(n) <= std::numeric_limits<T>::max()) *v = static_cast<T>(n);
      }
    }
    return;
  }
  if constexpr (sizeof...(Rest) > 0) ReadInteger(field, owner, json, TypeList<Rest...>{});
}

bool ReadFloat(const Json& json, float& out) {
  if (!json.is_number()) return false;
  const double d = json.get<double>();
  // Converting a double beyond the float range is undefined, so a value such as 1e39 is refused
  // and `out` keeps its content.
  if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(d);
  return true;
}

// Components named in `names`, as floats, for the math value types.
template <size_t N>
Json WriteComponents(const float* values, const char* const (&names)[N]) {
  Json object = Json::object();
  for (size_t i = 0; i < N; ++i) object[names[i]] = FloatNumber(values[i]);
  return object;
}

// `values` must hold the current components on entry, because missing or unusable ones are left as
// they are: {"y": 2} over 1, 5, 3 gives 1, 2, 3.
template <size_t N>
void ReadComponents(const Json& json, float* values, const char* const (&names)[N]) {
  if (!json.is_object()) return;
  for (size_t i = 0; i < N; ++i) {
    auto it = json.find(names[i]);
    if (it != json.end()) ReadFloat(*it, values[i]);
  }
}

// The order of the names must match the order in which WriteValue and ReadValue fill their
// component arrays; the array reference makes N follow from the table.
constexpr const char* kXY[] = {"x", "y"};
constexpr const char* kXYZ[] = {"x", "y", "z"};
constexpr const char* kXYZW[] = {"x", "y", "z", "w"};
constexpr const char* kRGBA[] = {"r", "g", "b", "a"};

// Declared ahead because values and objects call each other for nested records.
Json WriteObject(const FieldList& fields, void* owner);
void ReadObject(const Json& json, const FieldList& fields, void* owner);

Json WriteValue(const Field& field, void* owner) {
  switch (field.Kind()) {
    case FieldKind::Bool: return *field.As<bool>(owner);
    case FieldKind::Int: return WriteInteger(field, owner, Integers{});
    case FieldKind::Float: return FloatNumber(*field.As<float>(owner));
    case FieldKind::Double: return DoubleNumber(*field.As<double>(owner));
    case FieldKind::Text: return *field.As<std::string>(owner);
    case FieldKind::Vector2: {
      const Vector2& v = *field.As<Vector2>(owner);
      const float values[] = {v.x, v.y};
      return WriteComponents(values, kXY);
    }
    case FieldKind::Vector3: {
      const Vector3& v = *field.As<Vector3>(owner);
      const float values[] = {v.x, v.y, v.z};
      return WriteComponents(values, kXYZ);
    }
    case FieldKind::Vector4: {
      const Vector4& v = *field.As<Vector4>(owner);
      const float values[] = {v.x, v.y, v.z, v.w};
      return WriteComponents(values, kXYZW);
    }
    case FieldKind::Quaternion: {
      const Quaternion& q = *field.As<Quaternion>(owner);
      const float values[] = {q.x, q.y, q.z, q.w};
      return WriteComponents(values, kXYZW);
    }
    case FieldKind::Color: {
      const Color& c = *field.As<Color>(owner);
      const float values[] = {c.r, c.g, c.b, c.a};
      return WriteComponents(values, kRGBA);
    }
    case FieldKind::Enum: return field.GetEnum(owner);
    case FieldKind::ObjectRef: {
      const HandleBase* handle = field.AsHandle(owner);
      // A handle that points at nothing is written as null, which ReadValue turns back into an
      // empty handle.
      if (!handle || handle->IsNone()) return nullptr;
      Json reference = Json::object();
      reference[kObjectIdMember] = handle->Id().Packed();
      return reference;
    }
    case FieldKind::List:
    case FieldKind::PersistentCalls: {
      void* list = field.Address(owner);
      const Field& element = *field.Element();
      Json array = Json::array();
      const size_t size = field.ListSize(list);
      // The element field describes one entry, with the entry's own address as its owner, so lists
      // of records or of lists need no code of their own.
      for (size_t i = 0; i < size; ++i) array.push_back(WriteValue(element, field.ListElement(list, i)));
      return array;
    }
    case FieldKind::Record: return WriteObject(*field.Record(), field.Address(owner));
  }
  return nullptr;
}

// Each case checks the JSON type before storing, since nlohmann's get throws on a type mismatch. A
// mismatch is skipped without stopping the fields after it.
void ReadValue(const Field& field, void* owner, const Json& json) {
  switch (field.Kind()) {
    case FieldKind::Bool:
      if (json.is_boolean()) *field.As<bool>(owner) = json.get<bool>();
      break;
    case FieldKind::Int: ReadInteger(field, owner, json, Integers{}); break;
    case FieldKind::Float: ReadFloat(json, *field.As<float>(owner)); break;
    case FieldKind::Double:
      if (json.is_number()) *field.As<double>(owner) = json.get<double>();
      break;
    case FieldKind::Text:
      if (json.is_string()) *field.As<std::string>(owner) = json.get<std::string>();
      break;
    case FieldKind::Vector2: {
      Vector2& v = *field.As<Vector2>(owner);
      // Starts from the current components so that a partial object changes only those it names;
      // the other math types do the same.
      float values[] = {v.x, v.y};
      ReadComponents(json, values, kXY);
      v = Vector2(values[0], values[1]);
      break;
    }
    case FieldKind::Vector3: {
      Vector3& v = *field.As<Vector3>(owner);
      float values[] = {v.x, v.y, v.z};
      ReadComponents(json, values, kXYZ);
      v = Vector3(values[0], values[1], values[2]);
      break;
    }
    case FieldKind::Vector4: {
      Vector4& v = *field.As<Vector4>(owner);
      float values[] = {v.x, v.y, v.z, v.w};
      ReadComponents(json, values, kXYZW);
      v.x = values[0];
      v.y = values[1];
      v.z = values[2];
      v.w = values[3];
      break;
    }
    case FieldKind::Quaternion: {
      Quaternion& q = *field.As<Quaternion>(owner);
      float values[] = {q.x, q.y, q.z, q.w};
      ReadComponents(json, values, kXYZW);
      q.x = values[0];
      q.y = values[1];
      q.z = values[2];
      q.w = values[3];
      break;
    }
    case FieldKind::Color: {
      Color& c = *field.As<Color>(owner);
      float values[] = {c.r, c.g, c.b, c.a};
      ReadComponents(json, values, kRGBA);
      c.r = values[0];
      c.g = values[1];
      c.b = values[2];
      c.a = values[3];
      break;
    }
    case FieldKind::Enum:
      if (json.is_number_integer()) {
        // Numbers go straight to SetEnum; only texts are looked up among the declared names.
        field.SetEnum(owner, json.get<int64_t>());
      } else if (json.is_string()) {
        // Designer files may name the member; a name the field does not
        // declare leaves the value as it is, with a warning.
        const std::string& name = json.get_ref<const std::string&>();
        bool found = false;
        for (const EnumName& member : field.EnumNames()) {
          if (member.name == name) {
            field.SetEnum(owner, member.value);
            found = true;
            break;
          }
        }
        if (!found) Log::Warning("Field '" + std::string(field.Name()) + "' has no member named '" + name + "'");
      }
      break;
    case FieldKind::ObjectRef: {
      HandleBase* handle = field.AsHandle(owner);
      if (!handle) break;
      if (json.is_null()) {
        // Null is an explicit "no object" and clears the handle, unlike a value of some other
        // type, which leaves it alone.
        handle->SetId(ObjectId{});
      } else if (json.is_object()) {
        auto it = json.find(kObjectIdMember);
        // A reference without a usable id is treated as malformed and keeps the old handle.
        if (it == json.end() || !it->is_number_unsigned()) break;
        const ObjectId id = ObjectId::FromPacked(it->get<uint64_t>());
        Object* object = Object::Resolve(id);
        // The id is stored only if it resolves now to an object the field accepts; otherwise the
        // handle is cleared. Objects referred to must therefore exist before the text is read.
        handle->SetId(object && field.Accepts(object) ? id : ObjectId{});
      }
      break;
    }
    case FieldKind::List:
    case FieldKind::PersistentCalls: {
      if (!json.is_array()) break;
      void* list = field.Address(owner);
      const Field& element = *field.Element();
      // The array's length is bounded by the text, so the resize is too.
      field.ListResize(list, 0);
      // Growing again from zero keeps old elements from showing through: ReadValue merges, so a
      // member absent from the JSON would otherwise retain the value of the entry formerly at that
      // index.
      field.ListResize(list, json.size());
      for (size_t i = 0; i < json.size(); ++i) ReadValue(element, field.ListElement(list, i), json[i]);
      break;
    }
    case FieldKind::Record:
      // A nested record is merged member by member too, not reset first.
      if (json.is_object()) ReadObject(json, *field.Record(), field.Address(owner));
      break;
  }
}

// The ordered JSON type keeps members in the order of the field list, so the same fields give the
// same layout each time.
Json WriteObject(const FieldList& fields, void* owner) {
  Json object = Json::object();
  for (const Field& field : fields.Fields()) object[std::string(field.Name())] = WriteValue(field, owner);
  return object;
}

// Goes by the fields and not by the JSON, so unknown members are ignored and fields without a
// member are not touched.
void ReadObject(const Json& json, const FieldList& fields, void* owner) {
  for (const Field& field : fields.Fields()) {
    auto it = json.find(std::string(field.Name()));
    if (it != json.end()) ReadValue(field, owner, *it);
  }
}

}  // namespace

// The const_cast is there because the field accessors take a mutable owner; the writing path only
// reads through it. The text is compact, on one line.
std::string FieldJson::Write(const FieldList& fields, const void* owner) {
  // Texts that are not UTF-8 are written with replacement characters rather
  // than failing the whole object.
  return WriteObject(fields, const_cast<void*>(owner)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool FieldJson::ReadOver(std::string_view json, const FieldList& fields, void* owner) {
  // With exceptions turned off, malformed text gives a discarded value instead of a throw. This
  // and the object test come before any field is written, so a false result means the owner is
  // unchanged.
  const Json parsed = Json::parse(json.begin(), json.end(), nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return false;
  ReadObject(parsed, fields, owner);
  return true;
}

}  // namespace engine
