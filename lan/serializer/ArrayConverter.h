#pragma once
// Encodes an array, std::vector<E> (E other than uint8_t, whose vector is the
// byte array): an int32 element count, then each element through the element
// converter, index 0 first. The null form is the count -1; any negative
// count reads as null. See SequenceConverter.

#include "lan/serializer/SequenceConverter.h"

namespace lan {

template <class A>
class ArrayConverter final : public SequenceConverter<A> {
 public:
  using SequenceConverter<A>::SequenceConverter;
};

}  // namespace lan
