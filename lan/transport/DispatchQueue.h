#pragma once

#include "lan/transport/SynchronizationContext.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace lan {

// A first-in-first-out synchronization context drained explicitly by the
// thread that owns it: the host calls Drain once per frame, tests pump it.
class DispatchQueue final : public SynchronizationContext {
public:
    // Any thread.
    void Post(std::function<void()> work) override;

    // Owner thread: runs every item queued so far, and those they queue, in
    // order; returns how many ran. An exception from an item propagates after
    // that item; the rest stay queued.
    std::size_t Drain();

    // Owner thread: waits up to `timeout` for at least one item, then drains.
    std::size_t WaitAndDrain(std::chrono::milliseconds timeout);

    std::size_t Pending() const;

private:
    mutable std::mutex _mutex;
    std::condition_variable _posted;
    std::deque<std::function<void()>> _queue;
};

} // namespace lan
