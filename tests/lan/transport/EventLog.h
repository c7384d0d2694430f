/*
 * Collects event strings from handlers on any thread and lets a test wait for them with a time
 * limit. Adding an event wakes the waiters, which recheck their condition under the same mutex. A
 * separate helper serves work that has to run on the test's own thread: it drains a queue in short
 * slices until a condition holds.
 */
#pragma once

// Thread-safe record of what handlers saw, with bounded waits.

#include "lan/transport/DispatchQueue.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lan::test {

using namespace std::chrono_literals;

constexpr auto WaitLimit = 5s;

class EventLog {
public:
    void Add(std::string event)
    {
        {
            // Both vectors grow under one lock, so index i in each belongs to the same event.
            std::lock_guard lock(_mutex);
            _events.push_back(std::move(event));
            _threads.push_back(std::this_thread::get_id());
        }
        _changed.notify_all();
    }

    std::vector<std::string> Events() const
    {
        std::lock_guard lock(_mutex);
        return _events;
    }
    std::vector<std::thread::id> Threads() const
    {
        std::lock_guard lock(_mutex);
        return _threads;
    }
    std::size_t Count(const std::string& event) const
    {
        std::lock_guard lock(_mutex);
        std::size_t count = 0;
        for (const auto& e : _events)
            count += e == event ? 1 : 0;
        return count;
    }

    // Waits until `done` holds for the events (checked under the lock) or
    // the time-out passes; returns whether it holds.
    bool WaitUntil(const std::function<bool(const std::vector<std::string>&)>& done,
                   std::chrono::milliseconds timeout = WaitLimit)
    {
        std::unique_lock lock(_mutex);
        // `done` runs with the mutex held, so it must use the vector it is given. Calling Events()
        // or Count() from it would lock the same mutex again.
        return _changed.wait_for(lock, timeout, [&] { return done(_events); });
    }
    bool WaitForCount(const std::string& event, std::size_t count, std::chrono::milliseconds timeout = WaitLimit)
    {
        return WaitUntil(
            [&](const std::vector<std::string>& events) {
                std::size_t seen = 0;
                for (const auto& e : events)
                    seen += e == event ? 1 : 0;
                // More events than asked for also satisfy the wait; use Count() to check for an
                // exact number.
                return seen >= count;
            },
            timeout);
    }

private:
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<std::string> _events;
    std::vector<std::thread::id> _threads;
};

// Pumps `queue` on the calling thread until `done` or the time-out.
inline bool PumpUntil(DispatchQueue& queue, const std::function<bool()>& done,
                      std::chrono::milliseconds timeout = WaitLimit)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The condition is tested before the deadline, so work finished by the last drain still counts
    // as success.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        queue.WaitAndDrain(10ms);
    }
    return true;
}

} // namespace lan::test
