#pragma once
// The encoding that arrays and lists share: an int32 element count, then
// each element through the element converter, in the container's order. The
// null form is the count -1; any negative count reads as null. S is a
// sequence container of E (std::vector, std::list, std::deque).
//
// Sequences of fixed-width numbers (through the built-in converters) are
// written and read as one run of big-endian values: the same bytes, one
// bounds check.

#include <bit>
#include <climits>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include "lan/serializer/CountedRead.h"
#include "lan/serializer/FixedWidthConverter.h"
#include "lan/serializer/TypedConverter.h"

namespace lan {

template <class S>
class SequenceConverter : public TypedConverter<S> {
 public:
  using Element = typename S::value_type;

  explicit SequenceConverter(std::shared_ptr<const TypedConverter<Element>> converter)
      : _converter(std::move(converter)),
        _bulk(IsBulk(*_converter)),
        _elementFixedSize(_converter->FixedDataSize()) {}

  Converter::NullForm GetNullForm() const override { return Converter::NullForm::Count; }
  int32_t MinDataSize() const override { return 4; }

 protected:
  bool SerializeValue(BytePacker& packer, const S& data) const override {
    if (data.size() > static_cast<size_t>(INT32_MAX)) return packer.Fail(CountedRead::kTooMany);
    if (!packer.Write(static_cast<int32_t>(data.size()))) return false;
    if constexpr (kBulkable) {
      if (_bulk) return WriteRun(packer, data);
    }
    for (const Element& element : data) {
      if (!_converter->Serialize(packer, element)) return false;
    }
    return true;
  }

  bool DeserializeValue(BytePacker& packer, S& out) const override {
    int32_t count = 0;
    if (!CountedRead::ReadCount(packer, _converter->MinDataSize(), count)) return false;
    out.clear();
    if (count <= 0) return true;
    if constexpr (kBulkable) {
      if (_bulk) return ReadRun(packer, count, out);
    }
    if constexpr (requires { out.reserve(size_t{}); }) out.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
      Element element{};
      if (!_converter->Deserialize(packer, element)) return false;
      out.push_back(std::move(element));
    }
    return true;
  }

  int32_t ValueDataSize(const S& data) const override {
    if constexpr (kBulkable) {
      if (_bulk) return Converter::AddSize(4, static_cast<int64_t>(data.size()) * kWidth);
    }
    if (_elementFixedSize >= 0) return Converter::AddSize(4, static_cast<int64_t>(data.size()) * _elementFixedSize);
    int32_t size = 4;
    for (const Element& element : data) size = Converter::AddSize(size, _converter->GetDataSize(element));
    return size;
  }

  bool SkipValue(BytePacker& packer, int32_t& size) const override {
    int32_t count = 0;
    if (!CountedRead::ReadCount(packer, _converter->MinDataSize(), count)) return false;
    int32_t passed = 4;
    if constexpr (kBulkable) {
      if (_bulk && count > 0) {
        if (!packer.Skip(count * kWidth)) return false;  // ReadCount bounded count * kWidth
        size = 4 + count * kWidth;
        return true;
      }
    }
    for (int32_t i = 0; i < count; ++i) {
      int32_t elementSize = 0;
      if (!_converter->GetDataSize(packer, elementSize)) return false;
      passed = Converter::AddSize(passed, elementSize);
    }
    size = passed;
    return true;
  }

 private:
  static constexpr bool kBulkable = std::is_arithmetic_v<Element> && !std::is_same_v<Element, bool> &&
                                    (sizeof(Element) == 1 || sizeof(Element) == 2 || sizeof(Element) == 4 ||
                                     sizeof(Element) == 8);
  static constexpr int32_t kWidth = static_cast<int32_t>(sizeof(Element));
  using Bits = std::conditional_t<
      kWidth == 1, uint8_t,
      std::conditional_t<kWidth == 2, uint16_t, std::conditional_t<kWidth == 4, uint32_t, uint64_t>>>;

  static bool IsBulk(const TypedConverter<Element>& converter) {
    if constexpr (kBulkable) {
      return dynamic_cast<const FixedWidthConverter<Element>*>(&converter) != nullptr;
    } else {
      return false;
    }
  }

  bool WriteRun(BytePacker& packer, const S& data) const {
    if (data.size() > static_cast<size_t>(INT32_MAX / kWidth)) return packer.Fail(CountedRead::kTooMany);
    uint8_t* out = packer.Reserve(static_cast<int32_t>(data.size()) * kWidth);
    if (out == nullptr) return false;
    for (const Element& element : data) {
      BytePacker::StoreBigEndian(out, std::bit_cast<Bits>(element));
      out += kWidth;
    }
    return true;
  }

  // `count` was checked against the remaining bytes by ReadCount.
  bool ReadRun(BytePacker& packer, int32_t count, S& out) const {
    const uint8_t* in = packer.Take(count * kWidth);
    if (in == nullptr) return false;
    out.resize(static_cast<size_t>(count));
    for (Element& element : out) {
      element = std::bit_cast<Element>(BytePacker::LoadBigEndian<Bits>(in));
      in += kWidth;
    }
    return true;
  }

  std::shared_ptr<const TypedConverter<Element>> _converter;
  bool _bulk;
  // The element converter's constant size, or -1 (sized one by one).
  int32_t _elementFixedSize;
};

}  // namespace lan
