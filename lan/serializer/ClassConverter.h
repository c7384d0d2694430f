#pragma once
// Encodes a transferable class C (one that declares its fields, see
// FieldList): a presence byte 01, then each declared field through its
// converter in ascending index order. The null form is the single byte 00.
//
// Build it through DataSerializer::GetConverter<C>(), which collects the
// fields and their converters once, when the class converter is built.

#include <memory>
#include <utility>
#include <vector>

#include "lan/serializer/FieldBinding.h"
#include "lan/serializer/TypedConverter.h"

namespace lan {

template <class C>
class ClassConverter final : public TypedConverter<C> {
 public:
  using Fields = std::vector<std::unique_ptr<const FieldBinding<C>>>;

  // `parameters` must already be in encoding order.
  explicit ClassConverter(Fields parameters) : _parameters(std::move(parameters)) {
    for (const auto& field : _parameters) {
      if (field->FixedDataSize() >= 0) {
        _fixedSize = Converter::AddSize(_fixedSize, field->FixedDataSize());
      } else {
        _sizedFields.push_back(field.get());
      }
    }
  }

  Converter::NullForm GetNullForm() const override { return Converter::NullForm::PresenceByte; }
  int32_t MinDataSize() const override { return 1; }
  int32_t FixedDataSize() const override { return _sizedFields.empty() ? _fixedSize : -1; }

 protected:
  bool SerializeValue(BytePacker& packer, const C& data) const override {
    if (!packer.Write(static_cast<uint8_t>(1))) return false;
    for (const auto& field : _parameters) {
      if (!field->Serialize(packer, data)) return false;
    }
    return true;
  }

  // A present object is read into a freshly constructed C, so fields the
  // class does not declare hold their defaults; null yields C{} as well.
  bool DeserializeValue(BytePacker& packer, C& out) const override {
    uint8_t presence = 0;
    if (!packer.ReadByte(presence)) return false;
    out = C{};
    if (presence == 0) return true;
    for (const auto& field : _parameters) {
      if (!field->Deserialize(packer, out)) return false;
    }
    return true;
  }

  // The constant part was summed once; only fields whose size depends on
  // the value are asked.
  int32_t ValueDataSize(const C& data) const override {
    int32_t size = _fixedSize;
    for (const FieldBinding<C>* field : _sizedFields) size = Converter::AddSize(size, field->GetDataSize(data));
    return size;
  }

  bool SkipValue(BytePacker& packer, int32_t& size) const override {
    uint8_t presence = 0;
    if (!packer.ReadByte(presence)) return false;
    int32_t passed = 1;
    if (presence != 0) {
      for (const auto& field : _parameters) {
        int32_t fieldSize = 0;
        if (!field->GetDataSize(packer, fieldSize)) return false;
        passed = Converter::AddSize(passed, fieldSize);
      }
    }
    size = passed;
    return true;
  }

 private:
  Fields _parameters;
  // The presence byte and every constant-size field.
  int32_t _fixedSize = 1;
  // The other fields, in encoding order.
  std::vector<const FieldBinding<C>*> _sizedFields;
};

}  // namespace lan
