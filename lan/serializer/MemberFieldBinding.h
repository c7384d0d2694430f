#pragma once
// A field of C that is a data member of type M, encoded by a converter of M.

#include <memory>
#include <utility>

#include "lan/serializer/FieldBinding.h"
#include "lan/serializer/TypedConverter.h"

namespace lan {

template <class C, class M>
class MemberFieldBinding final : public FieldBinding<C> {
 public:
  MemberFieldBinding(int32_t index, M C::*member, std::shared_ptr<const TypedConverter<M>> converter)
      : FieldBinding<C>(index), member_(member), converter_(std::move(converter)) {}

  bool Serialize(BytePacker& packer, const C& object) const override {
    return converter_->Serialize(packer, object.*member_);
  }
  bool Deserialize(BytePacker& packer, C& object) const override {
    return converter_->Deserialize(packer, object.*member_);
  }
  int32_t GetDataSize(const C& object) const override {
    return converter_->GetDataSize(object.*member_);
  }
  bool GetDataSize(BytePacker& packer, int32_t& size) const override {
    return converter_->GetDataSize(packer, size);
  }
  int32_t MinDataSize() const override { return converter_->MinDataSize(); }

 private:
  M C::*member_;
  std::shared_ptr<const TypedConverter<M>> converter_;
};

}  // namespace lan
