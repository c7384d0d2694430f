#pragma once

#include <memory>
#include <optional>
#include <vector>

namespace lan {

// Lends arrays so that frame buffers are reused instead of allocated per
// message. Thread-safe in every implementation.
template <typename T>
class ArrayPool {
public:
    virtual ~ArrayPool() = default;

    // An array of at least `minimumLength` elements holding whatever its last
    // user left, or none when the request is above the pool's limit (or
    // negative): the caller then makes its own array and does not return it.
    virtual std::optional<std::vector<T>> Rent(int minimumLength) = 0;

    // Takes back an array; with `clearArray` it is reset to T{} first. An
    // array the pool could not have lent is dropped instead of kept.
    virtual void Return(std::vector<T> array, bool clearArray) = 0;

    // A SimpleArrayPool of 4098 elements at most, 256 arrays per bucket.
    static std::unique_ptr<ArrayPool<T>> Create();
    static std::unique_ptr<ArrayPool<T>> Create(int maxArrayLength, int maxArraysPerBucket);
};

} // namespace lan

#include "lan/transport/SimpleArrayPool.h"
