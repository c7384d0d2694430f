#pragma once
// A field of C that is a data member of type M, encoded by a converter of M.
//
// When the converter is one of the built-in fixed-width number converters or
// the UTF-8 text converter, the binding writes, reads and sizes the member
// itself (the same bytes those converters produce), sparing the indirect
// calls through the converter for every scalar of every message.

#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "lan/serializer/FieldBinding.h"
#include "lan/serializer/FixedWidthConverter.h"
#include "lan/serializer/StringUtf8Converter.h"
#include "lan/serializer/TypedConverter.h"

namespace lan {

namespace detail {
// The value types FixedWidthConverter is made for.
template <class M>
inline constexpr bool kFixedWidthValue =
    std::is_same_v<M, bool> || std::is_same_v<M, char16_t> || std::is_same_v<M, int8_t> ||
    std::is_same_v<M, uint8_t> || std::is_same_v<M, int16_t> || std::is_same_v<M, uint16_t> ||
    std::is_same_v<M, int32_t> || std::is_same_v<M, uint32_t> || std::is_same_v<M, int64_t> ||
    std::is_same_v<M, uint64_t> || std::is_same_v<M, float> || std::is_same_v<M, double>;
}  // namespace detail

template <class C, class M>
class MemberFieldBinding final : public FieldBinding<C> {
 public:
  MemberFieldBinding(int32_t index, M C::*member, std::shared_ptr<const TypedConverter<M>> converter)
      : FieldBinding<C>(index), _member(member), _converter(std::move(converter)), _form(FormOf(*_converter)) {
    this->SetFixedDataSize(_converter->FixedDataSize());
  }

  bool Serialize(BytePacker& packer, const C& object) const override {
    const M& value = object.*_member;
    if constexpr (detail::kFixedWidthValue<M>) {
      if (_form == Form::FixedWidth) return FixedWidthConverter<M>::Write(packer, value);
    } else if constexpr (std::is_same_v<M, std::string>) {
      if (_form == Form::Utf8Text) return StringUtf8Converter::Write(packer, value);
    }
    return _converter->Serialize(packer, value);
  }
  bool Deserialize(BytePacker& packer, C& object) const override {
    M& value = object.*_member;
    if constexpr (detail::kFixedWidthValue<M>) {
      if (_form == Form::FixedWidth) return FixedWidthConverter<M>::Read(packer, value);
    } else if constexpr (std::is_same_v<M, std::string>) {
      if (_form == Form::Utf8Text) return StringUtf8Converter::Read(packer, value);
    }
    return _converter->Deserialize(packer, value);
  }
  int32_t GetDataSize(const C& object) const override {
    if constexpr (std::is_same_v<M, std::string>) {
      if (_form == Form::Utf8Text) {
        // 4 + the byte count, saturating like the converter's size.
        const size_t length = (object.*_member).size();
        return length > static_cast<size_t>(INT32_MAX) - 4 ? INT32_MAX : static_cast<int32_t>(4 + length);
      }
    }
    if (this->FixedDataSize() >= 0) return this->FixedDataSize();
    return _converter->GetDataSize(object.*_member);
  }
  bool GetDataSize(BytePacker& packer, int32_t& size) const override {
    return _converter->GetDataSize(packer, size);
  }
  int32_t MinDataSize() const override { return _converter->MinDataSize(); }

 private:
  enum class Form : uint8_t { General, FixedWidth, Utf8Text };

  static Form FormOf(const TypedConverter<M>& converter) {
    if constexpr (detail::kFixedWidthValue<M>) {
      if (dynamic_cast<const FixedWidthConverter<M>*>(&converter) != nullptr) return Form::FixedWidth;
    } else if constexpr (std::is_same_v<M, std::string>) {
      if (dynamic_cast<const StringUtf8Converter*>(&converter) != nullptr) return Form::Utf8Text;
    }
    return Form::General;
  }

  M C::*_member;
  std::shared_ptr<const TypedConverter<M>> _converter;
  Form _form;
};

}  // namespace lan
