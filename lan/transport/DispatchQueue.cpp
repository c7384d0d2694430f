/*
 * Hands work from posting threads to the draining one through a locked deque, with a condition
 * variable to wake a waiting drain.
 */
#include "lan/transport/DispatchQueue.h"

namespace lan {

void DispatchQueue::Post(std::function<void()> work)
{
    {
        std::lock_guard lock(_mutex);
        _queue.push_back(std::move(work));
    }
    _posted.notify_all();
}

std::size_t DispatchQueue::Drain()
{
    std::size_t count = 0;
    for (;;) {
        std::function<void()> work;
        {
            std::lock_guard lock(_mutex);
            if (_queue.empty())
                return count;
            work = std::move(_queue.front());
            _queue.pop_front();
        }
        // Counted and run with the lock released, so an item may itself call Post; the loop then
        // picks up what it queued.
        ++count;
        work();
    }
}

std::size_t DispatchQueue::WaitAndDrain(std::chrono::milliseconds timeout)
{
    {
        std::unique_lock lock(_mutex);
        _posted.wait_for(lock, timeout, [this] { return !_queue.empty(); });
    }
    // Also reached on a timeout, where an empty queue makes it return 0.
    return Drain();
}

std::size_t DispatchQueue::Pending() const
{
    std::lock_guard lock(_mutex);
    return _queue.size();
}

} // namespace lan
