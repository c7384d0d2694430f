/*
 * Checks a pool that lends vectors from buckets whose sizes are multiples of eight. Rent rounds a
 * request up to its bucket, and Return files a vector by its length for later reuse. The tests
 * cover the rounding and its limit, reuse order, clearing, vectors of foreign lengths, and use
 * from several threads.
 */
#include "lan/transport/ArrayPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

namespace lan {
namespace {

TEST(SimpleArrayPoolTest, RentsArraysInStepsOfEightUpToTheLimit)
{
    struct Case {
        int request;
        std::optional<std::size_t> length;
    };
    // The limit applies to the request, not the rounded size: 4098 is served with 4104 elements,
    // while 4099 is refused although 4104 would hold it.
    const Case cases[] = {{0, 0u}, {1, 8u}, {8, 8u}, {9, 16u}, {4097, 4104u}, {4098, 4104u}, {4099, std::nullopt}, {-1, std::nullopt}};
    auto pool = ArrayPool<std::uint8_t>::Create();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        const auto array = pool->Rent(c.request);
        ASSERT_EQ(array.has_value(), c.length.has_value());
        if (array) {
            EXPECT_EQ(array->size(), *c.length);
        }
    }
    // 4098 / 8 rounds up to 513, plus the bucket for length 0.
    EXPECT_EQ(SimpleArrayPool<std::uint8_t>(4098, 256).BucketCount(), 514);
}

TEST(SimpleArrayPoolTest, ReusesOneBucketFirstInFirstOutAndClearsWhenAsked)
{
    SimpleArrayPool<std::uint8_t> pool(4098, 256);
    std::vector<std::uint8_t> first(16, 1);
    std::vector<std::uint8_t> second(16, 2);
    // The data pointers survive the moves below and so identify each array when it is lent again.
    const auto* firstData = first.data();
    const auto* secondData = second.data();
    pool.Return(std::move(first), false);
    pool.Return(std::move(second), true);

    // Requests 9 and 16 both map to the 16-element bucket, so the two rents empty it in return
    // order.
    auto a = pool.Rent(9);
    auto b = pool.Rent(16);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->data(), firstData);
    EXPECT_EQ(b->data(), secondData);
    EXPECT_EQ((*a)[15], 1) << "content is whatever the last user left";
    EXPECT_EQ(*b, std::vector<std::uint8_t>(16, 0));
}

TEST(SimpleArrayPoolTest, KeepsEveryReturnedArrayBeyondMaxArraysPerBucket)
{
    SimpleArrayPool<std::uint8_t> pool(4098, 256);
    for (int i = 0; i < 300; ++i)
        pool.Return(std::vector<std::uint8_t>(64), false);
    // Bucket 8 holds length 8 * 8 = 64. All 300 arrays stay, so the constructor's 256 doesn't act
    // as a cap.
    EXPECT_EQ(pool.FreeCount(8), 300u);
}

TEST(SimpleArrayPoolTest, NeverLendsAnArrayShorterThanAskedWhateverWasReturned)
{
    SimpleArrayPool<std::uint8_t> pool(4098, 256);
    // Lengths that are no bucket's size, or lie past the last bucket.
    for (const std::size_t length : {9u, 15u, 4105u, 5000u, 1u << 20})
        pool.Return(std::vector<std::uint8_t>(length), false);
    // 9, 15 and 4105 aren't multiples of eight; 5000 and 1 << 20 are, but exceed the last bucket's
    // 4104. None may be kept, or a later Rent could hand out a wrong length.
    for (int index = 0; index < pool.BucketCount(); ++index)
        EXPECT_EQ(pool.FreeCount(index), 0u) << index;
    const auto array = pool.Rent(16);
    ASSERT_TRUE(array);
    EXPECT_EQ(array->size(), 16u);
}

TEST(SimpleArrayPoolTest, ServesArraysOfReferencesAndConcurrentUsers)
{
    SimpleArrayPool<const int*> pool(64, 4);
    int value = 7;
    std::vector<const int*> refs(8, &value);
    pool.Return(std::move(refs), true);
    const auto cleared = pool.Rent(8);
    ASSERT_TRUE(cleared);
    // Clearing writes the element type's default value, which for pointers is null.
    EXPECT_EQ((*cleared)[0], nullptr);

    SimpleArrayPool<std::uint8_t> shared(4098, 256);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&shared, t] {
            for (int i = 0; i < 2000; ++i) {
                // Requests run from 1 to 64 and so touch buckets 1 to 8. Each thread holds one
                // array at a time, so a bucket never needs more than four, which gives the 4 * 8 =
                // 32 bound below.
                auto array = shared.Rent(1 + (i + t) % 64);
                ASSERT_TRUE(array);
                shared.Return(std::move(*array), false);
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    std::size_t kept = 0;
    for (int index = 0; index < shared.BucketCount(); ++index)
        kept += shared.FreeCount(index);
    EXPECT_GE(kept, 1u);
    EXPECT_LE(kept, 4u * 8u) << "at most one array per thread and bucket size in use";
}

} // namespace
} // namespace lan
