#pragma once
// A field declared by a base class B of a transferable class D: the base's
// binding applied to the D object's B part.

#include <memory>
#include <utility>

#include "lan/serializer/FieldBinding.h"

namespace lan {

template <class D, class B>
class BaseFieldBinding final : public FieldBinding<D> {
 public:
  explicit BaseFieldBinding(std::unique_ptr<const FieldBinding<B>> base)
      : FieldBinding<D>(base->Index()), base_(std::move(base)) {
    this->SetFixedDataSize(base_->FixedDataSize());
  }

  bool Serialize(BytePacker& packer, const D& object) const override {
    return base_->Serialize(packer, static_cast<const B&>(object));
  }
  bool Deserialize(BytePacker& packer, D& object) const override {
    return base_->Deserialize(packer, static_cast<B&>(object));
  }
  int32_t GetDataSize(const D& object) const override {
    return base_->GetDataSize(static_cast<const B&>(object));
  }
  bool GetDataSize(BytePacker& packer, int32_t& size) const override {
    return base_->GetDataSize(packer, size);
  }
  int32_t MinDataSize() const override { return base_->MinDataSize(); }

 private:
  std::unique_ptr<const FieldBinding<B>> base_;
};

}  // namespace lan
