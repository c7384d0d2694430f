#pragma once
// An enumeration travels as its underlying integer, through the converter of
// that integer type (a registered one, or one named for the field). Any
// integer read is accepted, named member or not.

#include <memory>
#include <type_traits>
#include <utility>

#include "lan/serializer/TypedConverter.h"

namespace lan {

template <class E>
class EnumConverter final : public TypedConverter<E> {
 public:
  using Underlying = std::underlying_type_t<E>;

  explicit EnumConverter(std::shared_ptr<const TypedConverter<Underlying>> converter)
      : _converter(std::move(converter)) {}

  Converter::NullForm GetNullForm() const override { return _converter->GetNullForm(); }
  int32_t MinDataSize() const override { return _converter->MinDataSize(); }

 protected:
  bool SerializeValue(BytePacker& packer, const E& data) const override {
    return _converter->Serialize(packer, static_cast<Underlying>(data));
  }
  bool DeserializeValue(BytePacker& packer, E& out) const override {
    Underlying value{};
    if (!_converter->Deserialize(packer, value)) return false;
    out = static_cast<E>(value);
    return true;
  }
  int32_t ValueDataSize(const E& data) const override {
    return _converter->GetDataSize(static_cast<Underlying>(data));
  }
  bool SkipValue(BytePacker& packer, int32_t& size) const override {
    return _converter->GetDataSize(packer, size);
  }

 private:
  std::shared_ptr<const TypedConverter<Underlying>> _converter;
};

}  // namespace lan
