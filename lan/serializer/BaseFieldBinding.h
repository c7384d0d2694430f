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
      : FieldBinding<D>(base->Index()), _base(std::move(base)) {
    this->SetFixedDataSize(_base->FixedDataSize());
  }

  bool Serialize(BytePacker& packer, const D& object) const override {
    return _base->Serialize(packer, static_cast<const B&>(object));
  }
  bool Deserialize(BytePacker& packer, D& object) const override {
    return _base->Deserialize(packer, static_cast<B&>(object));
  }
  int32_t GetDataSize(const D& object) const override {
    return _base->GetDataSize(static_cast<const B&>(object));
  }
  bool GetDataSize(BytePacker& packer, int32_t& size) const override {
    return _base->GetDataSize(packer, size);
  }
  int32_t MinDataSize() const override { return _base->MinDataSize(); }

 private:
  std::unique_ptr<const FieldBinding<B>> _base;
};

}  // namespace lan
