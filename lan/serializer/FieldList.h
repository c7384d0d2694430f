#pragma once
// How a class becomes transferable: it declares its encoded fields once, in a
// public static member function
//
//   struct Greeting {
//     std::optional<std::string> text;   // null stays distinct from ""
//     int32_t count = 0;
//     Mood mood = Mood::Calm;            // an enumeration: its underlying integer
//     static void DeclareFields(lan::FieldList<Greeting>& fields) {
//       fields.Data(1, &Greeting::count);
//       fields.Data<lan::VarIntConverter>(2, &Greeting::mood);  // a named converter
//       fields.Data(0, &Greeting::text);
//     }
//   };
//
// `Data(index, member)` encodes the member with the converter that
// DataSerializer chooses for its type; `Data<ConverterType>(index, member)`
// with a new ConverterType (default-constructed; its value type is the
// member's type, the member's enumeration's underlying type, or X for a
// std::optional<X> / std::unique_ptr<X> / std::shared_ptr<X> member).
// Fields are encoded in ascending index order; fields with equal indexes keep
// the order of their Data calls. Members may be private (the function is a
// member), but the function itself must be public. The class must be
// default-constructible and move-assignable.
//
// Subclasses: a subclass that declares nothing of its own is transferable with
// its base's fields. One that adds fields declares them and calls
// `fields.Base<BaseClass>()` where the base's fields belong in the call order.
//
// Converters of the fields are built once, when the class converter is built
// (DataSerializer::GetConverter), never per message.

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "lan/serializer/BaseFieldBinding.h"
#include "lan/serializer/ConverterResult.h"
#include "lan/serializer/FieldBinding.h"
#include "lan/serializer/MemberFieldBinding.h"

namespace lan {

template <class C>
class FieldList;

namespace detail {
template <class F>
struct DeclaringClass {};
template <class B>
struct DeclaringClass<void (*)(FieldList<B>&)> {
  using type = B;
};
}  // namespace detail

// A class with a DeclareFields of its own or of a base class.
template <class C>
concept Transferable = std::is_class_v<C> && requires {
  typename detail::DeclaringClass<decltype(&C::DeclareFields)>::type;
} && std::is_base_of_v<typename detail::DeclaringClass<decltype(&C::DeclareFields)>::type, C>;

template <class C>
class FieldList {
 public:
  using Bindings = std::vector<std::unique_ptr<const FieldBinding<C>>>;

  // Encodes `member` (of C or of a base of C) at `index`, with the converter
  // DataSerializer chooses for its type.
  template <class M, class B>
  void Data(int32_t index, M B::*member);

  // Encodes `member` at `index` with a new ConverterType.
  template <class ConverterType, class M, class B>
  void Data(int32_t index, M B::*member);

  // Adds the fields that the base class B declares, at this point of the
  // call order.
  template <class B>
  void Base();

  // The first error met while building the fields' converters, or empty.
  const std::string& Error() const { return _error; }
  // The fields in call order; ClassConverter sorts them by index.
  Bindings TakeBindings() { return std::move(_bindings); }

  // Runs C's declaration (its own, or its base's) into this list.
  void Declare();

 private:
  void Add(std::unique_ptr<const FieldBinding<C>> binding) { _bindings.push_back(std::move(binding)); }
  void Fail(const std::string& error) {
    if (_error.empty()) _error = error;
  }

  Bindings _bindings;
  std::string _error;
};

}  // namespace lan

// The member templates above are defined with DataSerializer, which they call.
#include "lan/serializer/DataSerializer.h"
