#pragma once
// One encoded field of a transferable class C: its index and how to write,
// read, size and skip it. Built by FieldList<C>, owned by ClassConverter<C>;
// immutable and shareable across threads like the converters.

#include <cstdint>

#include "lan/serializer/BytePacker.h"

namespace lan {

template <class C>
class FieldBinding {
 public:
  explicit FieldBinding(int32_t index) : _index(index) {}
  FieldBinding(const FieldBinding&) = delete;
  FieldBinding& operator=(const FieldBinding&) = delete;
  virtual ~FieldBinding() = default;

  // The field's place in the encoding: fields go in ascending index order.
  int32_t Index() const { return _index; }

  virtual bool Serialize(BytePacker& packer, const C& object) const = 0;
  virtual bool Deserialize(BytePacker& packer, C& object) const = 0;
  virtual int32_t GetDataSize(const C& object) const = 0;
  virtual bool GetDataSize(BytePacker& packer, int32_t& size) const = 0;  // skip form
  virtual int32_t MinDataSize() const = 0;

  // The bytes the field takes whatever its value, or -1 when that depends on
  // the value (see Converter::FixedDataSize); the class sums these once.
  int32_t FixedDataSize() const { return _fixedDataSize; }

 protected:
  void SetFixedDataSize(int32_t size) { _fixedDataSize = size; }

 private:
  int32_t _index;
  int32_t _fixedDataSize = -1;
};

}  // namespace lan
