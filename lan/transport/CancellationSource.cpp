/*
 * Settles under the lock which Cancel takes the callback list, so each registered callback is
 * started at most once.
 */
#include "lan/transport/CancellationSource.h"

namespace lan {

void CancellationSource::Cancel()
{
    std::vector<std::function<void()>> callbacks;
    {
        std::lock_guard lock(_mutex);
        if (_cancelled.load(std::memory_order_relaxed))
            return;
        _cancelled.store(true, std::memory_order_release);
        callbacks.swap(_callbacks);
    }
    // The lock is free here, so a callback may call Register or Cancel on this source without
    // deadlock.
    for (auto& callback : callbacks)
        callback();
}

void CancellationSource::Register(std::function<void()> callback)
{
    {
        std::lock_guard lock(_mutex);
        if (!_cancelled.load(std::memory_order_relaxed)) {
            _callbacks.push_back(std::move(callback));
            return;
        }
    }
    callback();
}

} // namespace lan
