#pragma once
// Encodes a list, std::list<E> or std::deque<E>: the int32 count, then each
// element in list order, exactly as an array. The null form is the count -1;
// any negative count reads as null. See SequenceConverter.

#include "lan/serializer/SequenceConverter.h"

namespace lan {

template <class L>
class IListConverter final : public SequenceConverter<L> {
 public:
  using SequenceConverter<L>::SequenceConverter;
};

}  // namespace lan
