/*
 * Writes, reads, sizes and skips a dictionary by handing each key and value to its own converter.
 * The four hooks walk the same layout, a count and then key before value, so a change to one must
 * be made in all. Entries follow the container's iteration order, so two equal unordered maps may
 * produce different bytes.
 */
#pragma once
// Encodes a dictionary, std::map<K, V> or std::unordered_map<K, V>: the int32
// count, then for each entry in the container's iteration order its key, then
// its value. The null form is the count -1; any negative count reads as null.
// A key that comes twice is malformed data: reading fails.

#include <climits>
#include <memory>
#include <string_view>
#include <utility>

#include "lan/serializer/CountedRead.h"
#include "lan/serializer/TypedConverter.h"

namespace lan {

template <class D>
class IDictionaryConverter final : public TypedConverter<D> {
 public:
  using Key = typename D::key_type;
  using Value = typename D::mapped_type;

  static constexpr std::string_view kDuplicateKey = "An item with the same key was read twice.";

  IDictionaryConverter(std::shared_ptr<const TypedConverter<Key>> keyConverter,
                       std::shared_ptr<const TypedConverter<Value>> valueConverter)
      : _keyConverter(std::move(keyConverter)), _valueConverter(std::move(valueConverter)) {}

  Converter::NullForm GetNullForm() const override { return Converter::NullForm::Count; }
  int32_t MinDataSize() const override { return 4; }

 protected:
  bool SerializeValue(BytePacker& packer, const D& data) const override {
    // The count travels as an int32; a larger size would be narrowed to a wrong count by the cast
    // below.
    if (data.size() > static_cast<size_t>(INT32_MAX)) return packer.Fail(CountedRead::kTooMany);
    if (!packer.Write(static_cast<int32_t>(data.size()))) return false;
    for (const auto& [key, value] : data) {
      if (!_keyConverter->Serialize(packer, key)) return false;
      if (!_valueConverter->Serialize(packer, value)) return false;
    }
    return true;
  }

  bool DeserializeValue(BytePacker& packer, D& out) const override {
    int32_t count = 0;
    if (!CountedRead::ReadCount(packer, PairMinSize(), count)) return false;
    // Cleared only once the count is read, so a failed count leaves out as it was. A later failure
    // leaves the entries read so far.
    out.clear();
    for (int32_t i = 0; i < count; ++i) {
      Key key{};
      Value value{};
      if (!_keyConverter->Deserialize(packer, key)) return false;
      if (!_valueConverter->Deserialize(packer, value)) return false;
      // emplace inserts nothing when the key is already there and returns false in second, so a
      // repeated key ends the read instead of being dropped silently.
      if (!out.emplace(std::move(key), std::move(value)).second) return packer.Fail(kDuplicateKey);
    }
    return true;
  }

  int32_t ValueDataSize(const D& data) const override {
    // Starts with the 4 bytes of the count: three entries with int32 keys and values of 4 bytes
    // each give 4 + 3 * 8 = 28.
    int32_t size = 4;
    for (const auto& [key, value] : data) {
      size = Converter::AddSize(size, _keyConverter->GetDataSize(key));
      size = Converter::AddSize(size, _valueConverter->GetDataSize(value));
    }
    return size;
  }

  // Passes over the entries without building keys or values, so a repeated key goes unnoticed
  // here. The caller's size is set only after the last entry succeeds.
  bool SkipValue(BytePacker& packer, int32_t& size) const override {
    int32_t count = 0;
    if (!CountedRead::ReadCount(packer, PairMinSize(), count)) return false;
    int32_t passed = 4;
    for (int32_t i = 0; i < count; ++i) {
      int32_t keySize = 0;
      int32_t valueSize = 0;
      if (!_keyConverter->GetDataSize(packer, keySize)) return false;
      if (!_valueConverter->GetDataSize(packer, valueSize)) return false;
      passed = Converter::AddSize(Converter::AddSize(passed, keySize), valueSize);
    }
    size = passed;
    return true;
  }

 private:
  // The fewest bytes one entry can take, 8 for two 4-byte converters, which ReadCount receives
  // along with the packer.
  int32_t PairMinSize() const {
    return Converter::AddSize(_keyConverter->MinDataSize(), _valueConverter->MinDataSize());
  }

  std::shared_ptr<const TypedConverter<Key>> _keyConverter;
  std::shared_ptr<const TypedConverter<Value>> _valueConverter;
};

}  // namespace lan
