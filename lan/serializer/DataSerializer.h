#pragma once
// The registry that chooses a converter for a C++ type, and the entry points
// that encode and decode a value of a type with the converter kept for it.
//
// Choice of a converter for T, first match wins:
//   1. a converter factory registered for T (the twenty built-in value types
//      are registered on first use: bool, char16_t, int8_t, uint8_t, int16_t,
//      uint16_t, int32_t, uint32_t, int64_t, uint64_t, float, double,
//      std::string (UTF-8 text), DateTime, TimeSpan, std::vector<uint8_t>
//      (byte array), Vector2, Vector3, Vector4, Quaternion);
//   2. an enumeration whose underlying integer type is registered: that
//      integer's converter (the value travels as the integer);
//   3. std::vector<E>: ArrayConverter;
//   4. std::list<E>, std::deque<E>: IListConverter;
//   5. std::map<K, V>, std::unordered_map<K, V>: IDictionaryConverter;
//   6. std::optional<X>, std::unique_ptr<X>, std::shared_ptr<X> where X's
//      encoding has a null form: NullableConverter (null distinct from empty);
//   7. a transferable class (see FieldList): ClassConverter;
//   otherwise the build fails with "The class X is not supported." (X the
//   type's simple name). A class that contains itself, directly or through
//   its fields, fails the same way instead of recursing without end.
//
// Threads: every operation here is safe to call from any thread at any time;
// the registry and the kept converters are guarded by a lock, and a type's
// kept converter is found without locking once made.

#include <algorithm>
#include <atomic>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "lan/serializer/FieldList.h"

#include "lan/serializer/ArrayConverter.h"
#include "lan/serializer/ClassConverter.h"
#include "lan/serializer/ConverterResult.h"
#include "lan/serializer/EnumConverter.h"
#include "lan/serializer/IDictionaryConverter.h"
#include "lan/serializer/IListConverter.h"
#include "lan/serializer/NullableConverter.h"
#include "lan/serializer/TypeName.h"

namespace lan {

class DataSerializer {
 public:
  // Makes a new converter. The converter it returns must be a
  // TypedConverter<T> of the type it is registered for.
  using ConverterConstractor = std::function<std::shared_ptr<Converter>()>;

  // Registers the built-in value converters. Runs once, on first use of any
  // operation here; calling it again does nothing.
  static void Setup();

  // Builds a new converter for T (new objects on every call; only Serialize
  // and Deserialize keep theirs). Fails with the reason as text.
  template <class T>
  static ConverterResult<T> GetConverter();

  // Encodes `data` with the converter kept for T (built on first use). False
  // with the packer failed when the converter can't be built (the packer's
  // error is then "The class X is not supported.") or the bytes don't fit.
  template <class T>
  static bool Serialize(BytePacker& packer, const T& data);

  // Decodes one T into `out`; false with the packer failed for truncated or
  // malformed bytes, or when no converter can be built.
  template <class T>
  static bool Deserialize(BytePacker& packer, T& out);

  // Registers a factory for `type` only when the type has none yet (the
  // built-ins are registered first, so theirs can't be displaced this way);
  // true when it was registered.
  static bool AddConverterConstructor(std::type_index type, ConverterConstractor constractor);
  template <class T>
  static bool AddConverterConstructor(ConverterConstractor constractor) {
    return AddConverterConstructor(std::type_index(typeid(T)), std::move(constractor));
  }
  // Removes the registration of `type`; true when there was one. Converters
  // already kept by Serialize/Deserialize stay.
  static bool RemoveConverterConstructor(std::type_index type);
  template <class T>
  static bool RemoveConverterConstructor() {
    return RemoveConverterConstructor(std::type_index(typeid(T)));
  }

  // "The class " + simple name + " is not supported."
  static std::string NotSupported(const std::type_info& type);

 private:
  template <class T>
  static ConverterResult<T> MakeRegistered(const std::shared_ptr<Converter>& made);
  // An array or list converter, SequenceType, over the converter of T's elements.
  template <class T, class SequenceType>
  static ConverterResult<T> BuildSequence();
  template <class T>
  static ConverterResult<T> BuildClass();
  template <class T>
  static const TypedConverter<T>* KeptConverter(std::string& error);

  // A new converter from the factory registered for `type`, or null.
  static std::shared_ptr<Converter> MakeFromFactory(std::type_index type);
  static std::shared_ptr<const Converter> FindKept(std::type_index type);
  // Keeps `converter` for `type` unless one is kept already; returns the kept one.
  static std::shared_ptr<const Converter> Keep(std::type_index type,
                                               std::shared_ptr<const Converter> converter);
  // Marks `type` as being built on this thread; false when it already is.
  static bool EnterClassBuild(std::type_index type);
  static void LeaveClassBuild(std::type_index type);
};

namespace detail {
template <class T>
struct IsArray : std::false_type {};
template <class E, class A>
struct IsArray<std::vector<E, A>> : std::true_type {};

template <class T>
struct IsList : std::false_type {};
template <class E, class A>
struct IsList<std::list<E, A>> : std::true_type {};
template <class E, class A>
struct IsList<std::deque<E, A>> : std::true_type {};

template <class T>
struct IsDictionary : std::false_type {};
template <class K, class V, class C, class A>
struct IsDictionary<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A>
struct IsDictionary<std::unordered_map<K, V, H, E, A>> : std::true_type {};

// Adapts a converter of V to a member of type M: M itself, an enumeration
// whose underlying type is V, or a nullable wrapper of either.
template <class M, class V>
ConverterResult<M> AdaptConverter(std::shared_ptr<const TypedConverter<V>> converter) {
  if constexpr (std::is_same_v<M, V>) {
    return {std::move(converter), {}};
  } else if constexpr (std::is_enum_v<M>) {
    static_assert(std::is_same_v<std::underlying_type_t<M>, V>,
                  "the converter must convert the enumeration's underlying type");
    return {std::make_shared<EnumConverter<M>>(std::move(converter)), {}};
  } else {
    static_assert(NullableTraits<M>::kIsNullable, "the converter does not convert the member's type");
    using Inner = typename NullableTraits<M>::Inner;
    ConverterResult<Inner> inner = AdaptConverter<Inner, V>(std::move(converter));
    if (!inner) return ConverterResult<M>::Fail(inner.error);
    if (inner.converter->GetNullForm() == Converter::NullForm::None) {
      return ConverterResult<M>::Fail(DataSerializer::NotSupported(typeid(M)));
    }
    return {std::make_shared<NullableConverter<M>>(std::move(inner.converter)), {}};
  }
}

class ClassBuildGuard {
 public:
  ClassBuildGuard(bool entered, std::type_index type, void (*leave)(std::type_index))
      : _entered(entered), _type(type), _leave(leave) {}
  ClassBuildGuard(const ClassBuildGuard&) = delete;
  ClassBuildGuard& operator=(const ClassBuildGuard&) = delete;
  ~ClassBuildGuard() {
    if (_entered) _leave(_type);
  }

 private:
  bool _entered;
  std::type_index _type;
  void (*_leave)(std::type_index);
};
}  // namespace detail

template <class T>
ConverterResult<T> DataSerializer::MakeRegistered(const std::shared_ptr<Converter>& made) {
  auto typed = std::dynamic_pointer_cast<const TypedConverter<T>>(std::shared_ptr<const Converter>(made));
  if (!typed) {
    return ConverterResult<T>::Fail("The converter registered for " + SimpleTypeName(typeid(T)) +
                                    " does not convert " + SimpleTypeName(typeid(T)) + ".");
  }
  return {std::move(typed), {}};
}

template <class T>
ConverterResult<T> DataSerializer::GetConverter() {
  Setup();
  if (std::shared_ptr<Converter> made = MakeFromFactory(std::type_index(typeid(T)))) {
    return MakeRegistered<T>(made);
  }
  if constexpr (std::is_enum_v<T>) {
    using U = std::underlying_type_t<T>;
    if (std::shared_ptr<Converter> made = MakeFromFactory(std::type_index(typeid(U)))) {
      ConverterResult<U> underlying = MakeRegistered<U>(made);
      if (!underlying) return ConverterResult<T>::Fail(underlying.error);
      return {std::make_shared<EnumConverter<T>>(std::move(underlying.converter)), {}};
    }
    return ConverterResult<T>::Fail(NotSupported(typeid(T)));
  } else if constexpr (detail::IsArray<T>::value) {
    return BuildSequence<T, ArrayConverter<T>>();
  } else if constexpr (detail::IsList<T>::value) {
    return BuildSequence<T, IListConverter<T>>();
  } else if constexpr (detail::IsDictionary<T>::value) {
    ConverterResult<typename T::key_type> key = GetConverter<typename T::key_type>();
    if (!key) return ConverterResult<T>::Fail(key.error);
    ConverterResult<typename T::mapped_type> value = GetConverter<typename T::mapped_type>();
    if (!value) return ConverterResult<T>::Fail(value.error);
    return {std::make_shared<IDictionaryConverter<T>>(std::move(key.converter), std::move(value.converter)),
            {}};
  } else if constexpr (NullableTraits<T>::kIsNullable) {
    using Inner = typename NullableTraits<T>::Inner;
    ConverterResult<Inner> inner = GetConverter<Inner>();
    if (!inner) return ConverterResult<T>::Fail(inner.error);
    return detail::AdaptConverter<T, Inner>(std::move(inner.converter));
  } else if constexpr (Transferable<T>) {
    return BuildClass<T>();
  } else {
    return ConverterResult<T>::Fail(NotSupported(typeid(T)));
  }
}

template <class T, class SequenceType>
ConverterResult<T> DataSerializer::BuildSequence() {
  ConverterResult<typename T::value_type> element = GetConverter<typename T::value_type>();
  if (!element) return ConverterResult<T>::Fail(element.error);
  return {std::make_shared<SequenceType>(std::move(element.converter)), {}};
}

template <class T>
ConverterResult<T> DataSerializer::BuildClass() {
  static_assert(std::is_default_constructible_v<T> && std::is_move_assignable_v<T>,
                "a transferable class must be default-constructible and move-assignable");
  const std::type_index type(typeid(T));
  const bool entered = EnterClassBuild(type);
  detail::ClassBuildGuard guard(entered, type, &DataSerializer::LeaveClassBuild);
  if (!entered) return ConverterResult<T>::Fail(NotSupported(typeid(T)));

  FieldList<T> fields;
  fields.Declare();
  if (!fields.Error().empty()) return ConverterResult<T>::Fail(fields.Error());
  typename FieldList<T>::Bindings bindings = fields.TakeBindings();
  std::stable_sort(bindings.begin(), bindings.end(),
                   [](const auto& a, const auto& b) { return a->Index() < b->Index(); });
  return {std::make_shared<ClassConverter<T>>(std::move(bindings)), {}};
}

template <class T>
const TypedConverter<T>* DataSerializer::KeptConverter(std::string& error) {
  // The kept converter lives as long as the process (the map only grows), so
  // the pointer stays valid once published.
  static std::atomic<const TypedConverter<T>*> kept{nullptr};
  if (const TypedConverter<T>* converter = kept.load(std::memory_order_acquire)) return converter;
  std::shared_ptr<const Converter> found = FindKept(std::type_index(typeid(T)));
  if (!found) {
    ConverterResult<T> built = GetConverter<T>();
    if (!built) {
      error = std::move(built.error);
      return nullptr;
    }
    found = Keep(std::type_index(typeid(T)), std::move(built.converter));
  }
  const auto* converter = dynamic_cast<const TypedConverter<T>*>(found.get());
  kept.store(converter, std::memory_order_release);
  return converter;
}

template <class T>
bool DataSerializer::Serialize(BytePacker& packer, const T& data) {
  std::string error;
  const TypedConverter<T>* converter = KeptConverter<T>(error);
  if (converter == nullptr) return packer.Fail(error);
  return converter->Serialize(packer, data);
}

template <class T>
bool DataSerializer::Deserialize(BytePacker& packer, T& out) {
  std::string error;
  const TypedConverter<T>* converter = KeptConverter<T>(error);
  if (converter == nullptr) return packer.Fail(error);
  return converter->Deserialize(packer, out);
}

// FieldList's member templates, which need the registry.

template <class C>
template <class M, class B>
void FieldList<C>::Data(int32_t index, M B::*member) {
  static_assert(std::is_base_of_v<B, C>, "the member must belong to the class or a base of it");
  ConverterResult<M> converter = DataSerializer::GetConverter<M>();
  if (!converter) return Fail(converter.error);
  Add(std::make_unique<MemberFieldBinding<C, M>>(index, static_cast<M C::*>(member),
                                                 std::move(converter.converter)));
}

template <class C>
template <class ConverterType, class M, class B>
void FieldList<C>::Data(int32_t index, M B::*member) {
  static_assert(std::is_base_of_v<B, C>, "the member must belong to the class or a base of it");
  static_assert(std::is_base_of_v<Converter, ConverterType> && std::is_default_constructible_v<ConverterType>,
                "a named converter must be a Converter with a parameterless constructor");
  using V = typename ConverterType::ValueType;
  ConverterResult<M> converter = detail::AdaptConverter<M, V>(
      std::shared_ptr<const TypedConverter<V>>(std::make_shared<ConverterType>()));
  if (!converter) return Fail(converter.error);
  Add(std::make_unique<MemberFieldBinding<C, M>>(index, static_cast<M C::*>(member),
                                                 std::move(converter.converter)));
}

template <class C>
template <class B>
void FieldList<C>::Base() {
  static_assert(std::is_base_of_v<B, C> && !std::is_same_v<B, C>, "B must be a base class of C");
  static_assert(Transferable<B>, "the base class declares no fields");
  FieldList<B> base;
  base.Declare();
  if (!base.Error().empty()) return Fail(base.Error());
  for (auto& binding : base.TakeBindings()) {
    Add(std::make_unique<BaseFieldBinding<C, B>>(std::move(binding)));
  }
}

template <class C>
void FieldList<C>::Declare() {
  static_assert(Transferable<C>, "the class declares no fields");
  using Declaring = typename detail::DeclaringClass<decltype(&C::DeclareFields)>::type;
  if constexpr (std::is_same_v<Declaring, C>) {
    C::DeclareFields(*this);
  } else {
    Base<Declaring>();
  }
}

}  // namespace lan
