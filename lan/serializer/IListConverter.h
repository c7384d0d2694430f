#pragma once
// Encodes a list, std::list<E> or std::deque<E>: the int32 count, then each
// element in list order, exactly as an array. The null form is the count -1;
// any negative count reads as null.

#include <climits>
#include <memory>
#include <utility>

#include "lan/serializer/CountedRead.h"
#include "lan/serializer/TypedConverter.h"

namespace lan {

template <class L>
class IListConverter final : public TypedConverter<L> {
 public:
  using Element = typename L::value_type;

  explicit IListConverter(std::shared_ptr<const TypedConverter<Element>> converter)
      : converter_(std::move(converter)) {}

  Converter::NullForm GetNullForm() const override { return Converter::NullForm::Count; }
  int32_t MinDataSize() const override { return 4; }

 protected:
  bool SerializeValue(BytePacker& packer, const L& data) const override {
    if (data.size() > static_cast<size_t>(INT32_MAX)) return packer.Fail(CountedRead::kTooMany);
    if (!packer.Write(static_cast<int32_t>(data.size()))) return false;
    for (const Element& element : data) {
      if (!converter_->Serialize(packer, element)) return false;
    }
    return true;
  }

  bool DeserializeValue(BytePacker& packer, L& out) const override {
    int32_t count = 0;
    if (!CountedRead::ReadCount(packer, converter_->MinDataSize(), count)) return false;
    out.clear();
    for (int32_t i = 0; i < count; ++i) {
      Element element{};
      if (!converter_->Deserialize(packer, element)) return false;
      out.push_back(std::move(element));
    }
    return true;
  }

  int32_t ValueDataSize(const L& data) const override {
    int32_t size = 4;
    for (const Element& element : data) size = Converter::AddSize(size, converter_->GetDataSize(element));
    return size;
  }

  bool SkipValue(BytePacker& packer, int32_t& size) const override {
    int32_t count = 0;
    if (!CountedRead::ReadCount(packer, converter_->MinDataSize(), count)) return false;
    int32_t passed = 4;
    for (int32_t i = 0; i < count; ++i) {
      int32_t elementSize = 0;
      if (!converter_->GetDataSize(packer, elementSize)) return false;
      passed = Converter::AddSize(passed, elementSize);
    }
    size = passed;
    return true;
  }

 private:
  std::shared_ptr<const TypedConverter<Element>> converter_;
};

}  // namespace lan
