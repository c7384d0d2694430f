#pragma once
// The form of a value where null stays distinct from empty: W is
// std::optional<X>, std::unique_ptr<X> or std::shared_ptr<X>, and X's
// converter has a null form (texts, byte arrays, arrays, lists, dictionaries,
// classes, date and time values, vectors). An empty W writes X's null form
// (count -1 or presence byte 00); reading that null form yields an empty W.
// Otherwise the bytes are exactly those of X.

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "lan/serializer/TypedConverter.h"

namespace lan {

template <class W>
struct NullableTraits {
  static constexpr bool kIsNullable = false;
};
template <class X>
struct NullableTraits<std::optional<X>> {
  static constexpr bool kIsNullable = true;
  using Inner = X;
  static X& Emplace(std::optional<X>& w) { return w.emplace(); }
};
template <class X>
struct NullableTraits<std::unique_ptr<X>> {
  static constexpr bool kIsNullable = true;
  using Inner = X;
  static X& Emplace(std::unique_ptr<X>& w) {
    w = std::make_unique<X>();
    return *w;
  }
};
template <class X>
struct NullableTraits<std::shared_ptr<X>> {
  static constexpr bool kIsNullable = true;
  using Inner = X;
  static X& Emplace(std::shared_ptr<X>& w) {
    w = std::make_shared<X>();
    return *w;
  }
};

template <class W>
class NullableConverter final : public TypedConverter<W> {
 public:
  using Traits = NullableTraits<W>;
  using Inner = typename Traits::Inner;

  // `inner` must have a null form (Converter::GetNullForm() != None).
  explicit NullableConverter(std::shared_ptr<const TypedConverter<Inner>> inner)
      : _inner(std::move(inner)) {}

  Converter::NullForm GetNullForm() const override { return _inner->GetNullForm(); }
  int32_t MinDataSize() const override { return _inner->MinDataSize(); }

 protected:
  bool SerializeValue(BytePacker& packer, const W& data) const override {
    if (data) return _inner->Serialize(packer, *data);
    if (_inner->GetNullForm() == Converter::NullForm::Count) return packer.Write(static_cast<int32_t>(-1));
    return packer.Write(static_cast<uint8_t>(0));
  }

  bool DeserializeValue(BytePacker& packer, W& out) const override {
    if (_inner->GetNullForm() == Converter::NullForm::Count) {
      int32_t count = 0;
      if (!packer.PeekInt(count)) return false;
      if (count < 0) {
        out = W{};
        return packer.Skip(4);
      }
    } else {
      uint8_t presence = 0;
      if (!packer.PeekByte(presence)) return false;
      if (presence == 0) {
        out = W{};
        return packer.Skip(1);
      }
    }
    return _inner->Deserialize(packer, Traits::Emplace(out));
  }

  int32_t ValueDataSize(const W& data) const override {
    if (data) return _inner->GetDataSize(*data);
    return _inner->GetNullForm() == Converter::NullForm::Count ? 4 : 1;
  }

  bool SkipValue(BytePacker& packer, int32_t& size) const override {
    return _inner->GetDataSize(packer, size);
  }

 private:
  std::shared_ptr<const TypedConverter<Inner>> _inner;
};

}  // namespace lan
