#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace lan {

// A one-shot cancellation flag shared by a socket and the tasks that use it.
// Once cancelled it stays cancelled. Thread-safe.
class CancellationSource {
public:
    CancellationSource() = default;
    CancellationSource(const CancellationSource&) = delete;
    CancellationSource& operator=(const CancellationSource&) = delete;

    // Sets the flag and runs every registered callback once, on the calling
    // thread, outside the internal lock. Later calls do nothing.
    void Cancel();
    bool IsCancellationRequested() const { return _cancelled.load(std::memory_order_acquire); }

    // Runs `callback` when the source is cancelled, or at once (on the calling
    // thread) when it already is.
    void Register(std::function<void()> callback);

private:
    // The flag is read without the lock (every frame asks); it is written
    // under it, so Register either sees it set or has its callback taken by
    // Cancel.
    std::mutex _mutex;
    std::atomic<bool> _cancelled{false};
    std::vector<std::function<void()>> _callbacks;
};

} // namespace lan
