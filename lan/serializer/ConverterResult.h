#pragma once
// The outcome of building a converter: the converter, or the reason it could
// not be built (for example "The class Foo is not supported.").

#include <memory>
#include <string>

#include "lan/serializer/TypedConverter.h"

namespace lan {

template <class T>
struct ConverterResult {
  std::shared_ptr<const TypedConverter<T>> converter;  // null on failure
  std::string error;                                   // empty on success

  explicit operator bool() const { return converter != nullptr; }

  static ConverterResult Fail(std::string message) { return {nullptr, std::move(message)}; }
};

}  // namespace lan
