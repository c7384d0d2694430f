#include "lan/transport/CancellationSource.h"

namespace lan {

void CancellationSource::Cancel()
{
    std::vector<std::function<void()>> callbacks;
    {
        std::lock_guard lock(_mutex);
        if (_cancelled)
            return;
        _cancelled = true;
        callbacks.swap(_callbacks);
    }
    for (auto& callback : callbacks)
        callback();
}

bool CancellationSource::IsCancellationRequested() const
{
    std::lock_guard lock(_mutex);
    return _cancelled;
}

void CancellationSource::Register(std::function<void()> callback)
{
    {
        std::lock_guard lock(_mutex);
        if (!_cancelled) {
            _callbacks.push_back(std::move(callback));
            return;
        }
    }
    callback();
}

} // namespace lan
