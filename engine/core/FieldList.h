#pragma once
// Field lists: each class declares its designer-visible fields once, in a
// static DeclareFields(FieldListBuilder&) that first calls its base class's.
// The list drives Instantiate's copy and reference redirection, loading of
// designer data, and the debug editors. There is no other reflection.
//
//   class Mover : public Behaviour {
//    public:
//     float speed = 1.0f;
//     Handle<GameObject> target;
//     static void DeclareFields(FieldListBuilder& f) {
//       Behaviour::DeclareFields(f);
//       f.Add("speed", &Mover::speed);
//       f.Add("target", &Mover::target);
//     }
//   };
//
// Field types map to kinds: bool; integers (Int); float; double; std::string
// (Text); the math vectors, quaternion and colour; enums (Enum, read and
// written as integers, with optional names); Handle<T> (ObjectRef);
// std::vector of any of these (List); plain structs with their own
// DeclareFields (Record, copied by value); and scene-bound events, types
// derived from PersistentCallList (PersistentCalls: the designer-bound calls,
// described like a list of PersistentCall records; a copy takes the calls
// only, never the callbacks added at run time).
//
// Owner pointers: for classes derived from Object, `owner` is the object's
// `Object*` (as void*); for records and list elements it is the value's own
// address.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/FieldKind.h"
#include "engine/core/FieldMarker.h"
#include "engine/core/FieldValueKind.h"
#include "engine/core/PersistentCallList.h"

namespace engine {


struct EnumName {
  std::string_view name;
  std::int64_t value = 0;
};

class FieldList;
class FieldListBuilder;

template <class T>
concept HasFieldDeclarations = requires(FieldListBuilder& builder) { T::DeclareFields(builder); };

// The field list of T, built once on first use. T must have DeclareFields.
template <class T>
const FieldList& FieldListOf();

namespace detail {

template <class T>
inline constexpr char kFieldTypeTag = 0;

template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class M>
constexpr FieldKind KindOf() {
  if constexpr (std::is_same_v<M, bool>) return FieldKind::Bool;
  else if constexpr (std::is_enum_v<M>) return FieldKind::Enum;
  else if constexpr (std::is_integral_v<M>) return FieldKind::Int;
  else if constexpr (std::is_same_v<M, float>) return FieldKind::Float;
  else if constexpr (std::is_same_v<M, double>) return FieldKind::Double;
  else if constexpr (std::is_same_v<M, std::string>) return FieldKind::Text;
  else if constexpr (IsHandle<M>::value) return FieldKind::ObjectRef;
  else if constexpr (std::is_base_of_v<PersistentCallList, M>) return FieldKind::PersistentCalls;
  else if constexpr (IsVector<M>::value) return FieldKind::List;
  else if constexpr (FieldValueKind<M>::known) return FieldValueKind<M>::kind;
  else {
    static_assert(HasFieldDeclarations<M>, "field type has no field kind: give it a DeclareFields");
    return FieldKind::Record;
  }
}

// Value operations of one field type; the address part is added by the
// member or identity accessors below.
class FieldAccess {
 public:
  virtual ~FieldAccess() = default;
  virtual void* Address(void* owner) const = 0;
  virtual void CopyValue(void* destination, const void* source) const = 0;
  virtual std::int64_t GetEnum(const void*) const { return 0; }
  virtual void SetEnum(void*, std::int64_t) const {}
  virtual std::size_t ListSize(const void*) const { return 0; }
  virtual void ListResize(void*, std::size_t) const {}
  virtual void* ListElement(void*, std::size_t) const { return nullptr; }
  virtual bool Accepts(const Object*) const { return false; }
};

template <class M>
inline constexpr bool kIsPersistentCalls = std::is_base_of_v<PersistentCallList, M>;

template <class M>
class ValueAccess : public FieldAccess {
 public:
  void CopyValue(void* destination, const void* source) const override {
    if constexpr (kIsPersistentCalls<M>) {
      Calls(destination) = static_cast<const PersistentCallList*>(static_cast<const M*>(source))->PersistentCalls();
    } else {
      *static_cast<M*>(destination) = *static_cast<const M*>(source);
    }
  }
  std::int64_t GetEnum(const void* value) const override {
    if constexpr (std::is_enum_v<M>) return static_cast<std::int64_t>(*static_cast<const M*>(value));
    else return 0;
  }
  void SetEnum(void* value, std::int64_t number) const override {
    if constexpr (std::is_enum_v<M>) *static_cast<M*>(value) = static_cast<M>(number);
  }
  std::size_t ListSize(const void* value) const override {
    if constexpr (IsVector<M>::value) return static_cast<const M*>(value)->size();
    else if constexpr (kIsPersistentCalls<M>) return Calls(const_cast<void*>(value)).size();
    else return 0;
  }
  void ListResize(void* value, std::size_t size) const override {
    if constexpr (IsVector<M>::value) static_cast<M*>(value)->resize(size);
    else if constexpr (kIsPersistentCalls<M>) Calls(value).resize(size);
  }
  void* ListElement(void* value, std::size_t index) const override {
    if constexpr (IsVector<M>::value) {
      auto& list = *static_cast<M*>(value);
      return index < list.size() ? static_cast<void*>(&list[index]) : nullptr;
    } else if constexpr (kIsPersistentCalls<M>) {
      auto& calls = Calls(value);
      return index < calls.size() ? static_cast<void*>(&calls[index]) : nullptr;
    } else {
      return nullptr;
    }
  }
  bool Accepts(const Object* object) const override {
    if constexpr (IsHandle<M>::value) return object == nullptr || dynamic_cast<const typename M::Type*>(object);
    else return false;
  }

 private:
  // The bound calls of a PersistentCalls value (the base may sit at an offset).
  static std::vector<PersistentCall>& Calls(void* value) {
    return static_cast<PersistentCallList*>(static_cast<M*>(value))->PersistentCalls();
  }
};

template <class C, class M>
class MemberAccess final : public ValueAccess<M> {
 public:
  explicit MemberAccess(M C::*member) : _member(member) {}
  void* Address(void* owner) const override {
    if constexpr (std::is_base_of_v<Object, C>) {
      return &(static_cast<C*>(static_cast<Object*>(owner))->*_member);
    } else {
      return &(static_cast<C*>(owner)->*_member);
    }
  }

 private:
  M C::*_member;
};

template <class M>
class IdentityAccess final : public ValueAccess<M> {
 public:
  void* Address(void* owner) const override { return owner; }
};

}  // namespace detail

// One declared field. Cheap to copy; descriptions live as long as the program.
class Field {
 public:
  std::string_view Name() const { return _name; }
  FieldKind Kind() const { return _kind; }
  // List fields: the description of one element (its name is the list's).
  // PersistentCalls fields: the PersistentCall record, the list operations
  // below acting on the event's bound calls.
  const Field* Element() const { return _element.get(); }
  // Record fields: the record's own field list.
  const FieldList* Record() const { return _record; }
  // Enum fields: the names given at declaration, possibly none.
  const std::vector<EnumName>& EnumNames() const { return _enumNames; }

  void* Address(void* owner) const { return _access->Address(owner); }
  // The field in `owner` as a V, or null when the field is not a V.
  template <class V>
  V* As(void* owner) const {
    return _typeTag == &detail::kFieldTypeTag<V> ? static_cast<V*>(Address(owner)) : nullptr;
  }
  // ObjectRef fields.
  HandleBase* AsHandle(void* owner) const {
    return _kind == FieldKind::ObjectRef ? static_cast<HandleBase*>(Address(owner)) : nullptr;
  }
  // Whether an ObjectRef field may point at `object` (null always fits).
  bool Accepts(const Object* object) const { return _access->Accepts(object); }
  std::int64_t GetEnum(void* owner) const { return _access->GetEnum(Address(owner)); }
  void SetEnum(void* owner, std::int64_t value) const { _access->SetEnum(Address(owner), value); }

  // List and PersistentCalls fields, on the field's value (the address
  // Address() returns).
  std::size_t ListSize(const void* list) const { return _access->ListSize(list); }
  void ListResize(void* list, std::size_t size) const { _access->ListResize(list, size); }
  void* ListElement(void* list, std::size_t index) const { return _access->ListElement(list, index); }

  // Copies this field's value from one owner to another of the same type.
  void Copy(void* destinationOwner, void* sourceOwner) const {
    _access->CopyValue(Address(destinationOwner), Address(sourceOwner));
  }

  // Sets the names of an enum field's values; returns the field for chaining.
  Field& Names(std::initializer_list<EnumName> names) {
    _enumNames.assign(names.begin(), names.end());
    return *this;
  }

  // Attaches a marker (see FieldMarker.h); returns the field for chaining.
  template <class M>
    requires std::is_base_of_v<FieldMarker, M>
  Field& Mark(M marker) {
    _markers.push_back(std::make_shared<const M>(std::move(marker)));
    return *this;
  }
  // The first marker of type M this field carries, or null.
  template <class M>
    requires std::is_base_of_v<FieldMarker, M>
  const M* Marker() const {
    for (const auto& marker : _markers) {
      if (const auto* typed = dynamic_cast<const M*>(marker.get())) return typed;
    }
    return nullptr;
  }

 private:
  friend class FieldListBuilder;
  template <class M>
  static Field Describe(std::string_view name, std::shared_ptr<const detail::FieldAccess> access);

  std::string _name;
  FieldKind _kind = FieldKind::Bool;
  const void* _typeTag = nullptr;
  std::shared_ptr<const detail::FieldAccess> _access;
  std::shared_ptr<const Field> _element;
  const FieldList* _record = nullptr;
  std::vector<EnumName> _enumNames;
  std::vector<std::shared_ptr<const FieldMarker>> _markers;
};

class FieldList {
 public:
  const std::vector<Field>& Fields() const { return _fields; }
  std::size_t Count() const { return _fields.size(); }
  // The field of that name, or null.
  const Field* Find(std::string_view name) const;
  static const FieldList& Empty();

  // Copies every field from `source` to `destination` (owners of the same type).
  void CopyAll(void* destinationOwner, void* sourceOwner) const;
  // Calls `visit(handle)` for every object reference reachable through
  // these fields in `owner`: direct, in lists and in nested records.
  template <class Visit>
  void ForEachHandle(void* owner, Visit&& visit) const {
    for (const Field& field : _fields) VisitHandles(field, field.Address(owner), visit);
  }

 private:
  friend class FieldListBuilder;
  template <class Visit>
  static void VisitHandles(const Field& field, void* value, Visit& visit) {
    switch (field.Kind()) {
      case FieldKind::ObjectRef:
        visit(*static_cast<HandleBase*>(value));
        break;
      case FieldKind::Record:
        field.Record()->ForEachHandle(value, visit);
        break;
      case FieldKind::List:
      case FieldKind::PersistentCalls: {
        const Field* element = field.Element();
        if (element->Kind() != FieldKind::ObjectRef && element->Kind() != FieldKind::Record &&
            element->Kind() != FieldKind::List) {
          break;
        }
        const std::size_t size = field.ListSize(value);
        for (std::size_t i = 0; i < size; ++i) VisitHandles(*element, field.ListElement(value, i), visit);
        break;
      }
      default:
        break;
    }
  }
  std::vector<Field> _fields;
};

class FieldListBuilder {
 public:
  explicit FieldListBuilder(FieldList& list) : _list(list) {}

  // Declares a member; C may be the class being described or a base of it.
  template <class C, class M>
  Field& Add(std::string_view name, M C::*member) {
    _list._fields.push_back(
        Field::Describe<M>(name, std::make_shared<detail::MemberAccess<C, M>>(member)));
    return _list._fields.back();
  }

 private:
  FieldList& _list;
};

template <class M>
Field Field::Describe(std::string_view name, std::shared_ptr<const detail::FieldAccess> access) {
  Field field;
  field._name = std::string(name);
  field._kind = detail::KindOf<M>();
  field._typeTag = &detail::kFieldTypeTag<M>;
  field._access = std::move(access);
  if constexpr (detail::IsVector<M>::value) {
    using Element = typename M::value_type;
    field._element = std::make_shared<const Field>(
        Describe<Element>(name, std::make_shared<detail::IdentityAccess<Element>>()));
  } else if constexpr (detail::KindOf<M>() == FieldKind::PersistentCalls) {
    field._element = std::make_shared<const Field>(
        Describe<PersistentCall>(name, std::make_shared<detail::IdentityAccess<PersistentCall>>()));
  } else if constexpr (detail::KindOf<M>() == FieldKind::Record) {
    field._record = &FieldListOf<M>();
  }
  return field;
}

template <class T>
const FieldList& FieldListOf() {
  static_assert(HasFieldDeclarations<T>, "type has no DeclareFields");
  static const FieldList list = [] {
    FieldList built;
    FieldListBuilder builder(built);
    T::DeclareFields(builder);
    return built;
  }();
  return list;
}

}  // namespace engine
