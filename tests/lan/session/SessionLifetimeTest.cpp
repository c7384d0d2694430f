#include "lan/session/SessionLifetime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace lan {
namespace {

using namespace std::chrono_literals;

TEST(SessionLifetimeTest, RunsNestedWorkUntilEndedAndNothingAfter)
{
    SessionLifetime life;
    int ran = 0;
    EXPECT_TRUE(life.Run([&] {
        ++ran;
        EXPECT_TRUE(life.Run([&] { ++ran; }));
    }));
    EXPECT_EQ(ran, 2);
    EXPECT_FALSE(life.Ended());
    life.End();
    EXPECT_TRUE(life.Ended());
    EXPECT_FALSE(life.Run([&] { ++ran; }));
    EXPECT_EQ(ran, 2);
    life.End(); // a second End returns at once
}

// End returns only once work already running on another thread has left,
// and from then on nothing starts.
TEST(SessionLifetimeTest, EndWaitsForWorkRunningElsewhere)
{
    SessionLifetime life;
    std::promise<void> entered;
    std::atomic<bool> release{false};
    std::atomic<bool> left{false};
    std::thread worker([&] {
        life.Run([&] {
            entered.set_value();
            while (!release.load())
                std::this_thread::sleep_for(1ms);
            std::this_thread::sleep_for(20ms);
            left = true;
        });
    });
    entered.get_future().wait();
    std::thread ender([&] {
        life.End();
        EXPECT_TRUE(left.load()) << "End returned while the work still ran";
    });
    // End has begun (or is about to): a new Run may no longer start once it
    // has, and the running one still finishes.
    while (!life.Ended())
        std::this_thread::sleep_for(1ms);
    EXPECT_FALSE(life.Run([] { ADD_FAILURE() << "ran after End began"; }));
    release = true;
    ender.join();
    worker.join();
}

} // namespace
} // namespace lan
