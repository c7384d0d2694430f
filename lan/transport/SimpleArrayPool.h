#pragma once

#include "lan/transport/ArrayPool.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace lan {

// Buckets of free arrays in steps of 8 elements: bucket i holds arrays of
// exactly 8 * i elements, up to the bucket of maxArrayLength rounded up.
// Arrays of one bucket are lent first-in-first-out. Every bucket operation
// holds a spin lock for one queue operation only; allocation and clearing
// happen outside it. Nothing caps how many arrays a bucket keeps.
template <typename T>
class SimpleArrayPool final : public ArrayPool<T> {
public:
    // A negative maxArrayLength is taken as 0.
    SimpleArrayPool(int maxArrayLength, int maxArraysPerBucket)
        : _maxArrayLength(std::max(0, maxArrayLength))
        , _maxArraysPerBucket(maxArraysPerBucket)
        , _buckets(static_cast<std::size_t>(calculateIndexFromSize(_maxArrayLength)) + 1)
    {
    }

    std::optional<std::vector<T>> Rent(int minimumLength) override
    {
        if (minimumLength < 0 || minimumLength > _maxArrayLength)
            return std::nullopt;
        const int index = calculateIndexFromSize(minimumLength);
        {
            SpinGuard guard(_spinlock);
            auto& bucket = _buckets[static_cast<std::size_t>(index)];
            if (!bucket.empty()) {
                std::vector<T> array = std::move(bucket.front());
                bucket.pop_front();
                return array;
            }
        }
        return std::vector<T>(static_cast<std::size_t>(calculateSizeFromIndex(index)));
    }

    void Return(std::vector<T> array, bool clearArray) override
    {
        // Only an array of exactly a bucket's size is kept: a shorter one
        // would later be lent for a larger request, a larger one has no bucket.
        const std::size_t length = array.size();
        if (length % 8 != 0 || length > static_cast<std::size_t>(calculateSizeFromIndex(BucketCount() - 1)))
            return;
        if (clearArray)
            std::fill(array.begin(), array.end(), T{});
        const int index = calculateIndexFromSize(static_cast<int>(length));
        SpinGuard guard(_spinlock);
        _buckets[static_cast<std::size_t>(index)].push_back(std::move(array));
    }

    int MaxArrayLength() const { return _maxArrayLength; }
    int MaxArraysPerBucket() const { return _maxArraysPerBucket; }
    int BucketCount() const { return static_cast<int>(_buckets.size()); }

    // Free arrays held in bucket `index` (0 for an index outside the buckets).
    std::size_t FreeCount(int index) const
    {
        if (index < 0 || index >= BucketCount())
            return 0;
        SpinGuard guard(_spinlock);
        return _buckets[static_cast<std::size_t>(index)].size();
    }

    static int calculateIndexFromSize(int size) { return (size + 7) >> 3; }
    static int calculateSizeFromIndex(int index) { return index << 3; }

private:
    class SpinGuard {
    public:
        explicit SpinGuard(std::atomic_flag& flag)
            : _flag(flag)
        {
            while (_flag.test_and_set(std::memory_order_acquire))
                _flag.wait(true, std::memory_order_relaxed);
        }
        ~SpinGuard()
        {
            _flag.clear(std::memory_order_release);
            _flag.notify_one();
        }
        SpinGuard(const SpinGuard&) = delete;
        SpinGuard& operator=(const SpinGuard&) = delete;

    private:
        std::atomic_flag& _flag;
    };

    int _maxArrayLength;
    int _maxArraysPerBucket; // kept as given; it limits nothing
    std::vector<std::deque<std::vector<T>>> _buckets;
    mutable std::atomic_flag _spinlock = ATOMIC_FLAG_INIT;
};

template <typename T>
std::unique_ptr<ArrayPool<T>> ArrayPool<T>::Create()
{
    return std::make_unique<SimpleArrayPool<T>>(4098, 256);
}

template <typename T>
std::unique_ptr<ArrayPool<T>> ArrayPool<T>::Create(int maxArrayLength, int maxArraysPerBucket)
{
    return std::make_unique<SimpleArrayPool<T>>(maxArrayLength, maxArraysPerBucket);
}

} // namespace lan
