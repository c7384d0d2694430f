/*
 * Checks how posted work reaches a synchronization context: run at once when none is set,
 * otherwise queued until its owner drains it. The context and the posting switch are process-wide,
 * so the fixture resets them around each of its tests. Further tests cover capturing the current
 * thread's context, posting from several threads, and process exit with work still queued.
 */
#include "lan/transport/DispatchQueue.h"
#include "lan/transport/Global.h"
#include "lan/transport/TCPConnection.h"

#include <asio/ip/tcp.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace lan {
namespace {

class GlobalTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        // A context left over from another test would make Post queue work that nobody drains.
        Global::SetSyncContext(nullptr);
        Global::SetUseSyncContextPost(true);
        SynchronizationContext::SetCurrent(nullptr);
    }
};

TEST_F(GlobalTest, PostRunsAtOnceWithoutAContextAndQueuesInOrderWithOne)
{
    int ran = 0;
    Global::Post([&] { ++ran; });
    EXPECT_EQ(ran, 1);

    auto queue = std::make_shared<DispatchQueue>();
    Global::SetSyncContext(queue);
    std::vector<int> order;
    for (int i = 0; i < 5; ++i)
        Global::Post([&order, i] { order.push_back(i); });
    EXPECT_TRUE(order.empty()) << "posted work waits for the owner to drain";
    // Drain returns how many items it ran.
    EXPECT_EQ(queue->Drain(), 5u);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(GlobalTest, CapturesTheOpeningThreadsContextOnceAndOnlyWhenAllowed)
{
    DispatchQueue mainQueue;
    DispatchQueue otherQueue;

    Global::CaptureSyncContext();
    EXPECT_EQ(Global::SyncContext(), nullptr) << "a thread without a context captures nothing";

    SynchronizationContext::SetCurrent(&mainQueue);
    // With posting switched off, capture must leave the context unset even though this thread now
    // has one.
    Global::SetUseSyncContextPost(false);
    Global::CaptureSyncContext();
    EXPECT_EQ(Global::SyncContext(), nullptr);

    Global::SetUseSyncContextPost(true);
    Global::CaptureSyncContext();
    EXPECT_EQ(Global::SyncContext().get(), &mainQueue);

    SynchronizationContext::SetCurrent(&otherQueue);
    Global::CaptureSyncContext();
    EXPECT_EQ(Global::SyncContext().get(), &mainQueue) << "the first capture is kept";
    // The captured pointer refers to a queue on this stack frame and can't own it, so it is
    // dropped before the queue is destroyed.
    Global::SetSyncContext(nullptr);
}

TEST_F(GlobalTest, WorkPostedFromManyThreadsKeepsEachThreadsOrderAndRunsOnTheDrainingThread)
{
    auto queue = std::make_shared<DispatchQueue>();
    Global::SetSyncContext(queue);
    constexpr int PerThread = 200;
    std::vector<std::vector<int>> seen(4);
    // Atomic because work run on a posting thread by mistake would increment it from several
    // threads at once.
    std::atomic<int> offThread{0};
    const auto drainer = std::this_thread::get_id();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < PerThread; ++i) {
                Global::Post([&, t, i] {
                    if (std::this_thread::get_id() != drainer)
                        ++offThread;
                    // No lock is needed as long as all items run on the draining thread, which the
                    // offThread check confirms.
                    seen[static_cast<std::size_t>(t)].push_back(i);
                });
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    // Joining first ensures that all 4 * 200 = 800 items are queued, so a single drain must run
    // them all.
    EXPECT_EQ(queue->Drain(), 4u * PerThread);
    EXPECT_EQ(offThread.load(), 0);
    for (const auto& one : seen) {
        ASSERT_EQ(one.size(), static_cast<std::size_t>(PerThread));
        // Items of different threads may interleave, so order is checked only within each thread's
        // own list.
        for (int i = 0; i < PerThread; ++i)
            EXPECT_EQ(one[static_cast<std::size_t>(i)], i);
    }
}

TEST_F(GlobalTest, DrainRunsWorkQueuedWhileDrainingAndWaitIsBounded)
{
    DispatchQueue queue;
    std::vector<int> order;
    queue.Post([&] {
        order.push_back(1);
        // Queued while item 1 runs, so it lands behind item 2, yet the same Drain still picks it
        // up and counts it.
        queue.Post([&] { order.push_back(3); });
    });
    queue.Post([&] { order.push_back(2); });
    EXPECT_EQ(queue.Drain(), 3u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));

    const auto start = std::chrono::steady_clock::now();
    // With nothing queued the call gives up after its 20 ms and reports 0 items. The two-second
    // bound below only has to tell that from waiting without end.
    EXPECT_EQ(queue.WaitAndDrain(std::chrono::milliseconds(20)), 0u);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

// At process exit the I/O pool goes before Global's owning reference to the
// context, and work still queued in that context may hold a connection of
// the pool. A child process exits with such work queued: freeing the
// connection after its io_context (a use after free under the sanitizer)
// would make it fail.
TEST(GlobalExitTest, WorkLeftInAnOwnedContextAtExitFreesItsConnectionBeforeThePoolGoes)
{
    // This style starts the test program afresh for the child instead of only forking, so the
    // child doesn't inherit a copy of a process whose other threads are gone. In the child, both
    // resets drop the local references, leaving the queued lambda to hold the connection when
    // std::exit destroys the static objects.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            auto queue = std::make_shared<DispatchQueue>();
            Global::SetSyncContext(queue);
            asio::io_context local;
            asio::ip::tcp::acceptor acceptor(local, {asio::ip::address_v4::loopback(), 0});
            asio::ip::tcp::socket client(local);
            client.connect(acceptor.local_endpoint());
            auto connection = std::make_shared<TCPConnection>(acceptor.accept(), 64);
            queue->Post([connection] {});
            connection.reset();
            queue.reset();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace lan
