#include "lan/transport/Global.h"

#include <asio/executor_work_guard.hpp>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace lan {

namespace {

std::mutex contextMutex;
std::shared_ptr<SynchronizationContext> capturedContext;
std::atomic<bool> useSyncContextPost{true};

// Threads for every socket loop, timer and send of the library. Stopped and
// joined when the process exits; handlers still pending then are destroyed
// without running.
class IoPool {
public:
    IoPool()
        : _work(asio::make_work_guard(_context))
    {
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        const unsigned count = std::clamp(cores / 2, 2u, 4u);
        for (unsigned i = 0; i < count; ++i)
            _threads.emplace_back([this] { _context.run(); });
    }

    ~IoPool()
    {
        _work.reset();
        _context.stop();
        for (auto& thread : _threads)
            thread.join();
    }

    asio::io_context& Context() { return _context; }

private:
    asio::io_context _context;
    asio::executor_work_guard<asio::io_context::executor_type> _work;
    std::vector<std::thread> _threads;
};

} // namespace

std::shared_ptr<SynchronizationContext> Global::SyncContext()
{
    std::lock_guard lock(contextMutex);
    return capturedContext;
}

void Global::SetSyncContext(std::shared_ptr<SynchronizationContext> context)
{
    std::lock_guard lock(contextMutex);
    capturedContext = std::move(context);
}

bool Global::UseSyncContextPost()
{
    return useSyncContextPost.load();
}

void Global::SetUseSyncContextPost(bool value)
{
    useSyncContextPost.store(value);
}

void Global::CaptureSyncContext()
{
    if (!UseSyncContextPost())
        return;
    SynchronizationContext* current = SynchronizationContext::Current();
    if (current == nullptr)
        return;
    std::lock_guard lock(contextMutex);
    if (!capturedContext)
        capturedContext = std::shared_ptr<SynchronizationContext>(current, [](SynchronizationContext*) {});
}

void Global::Post(std::function<void()> work)
{
    if (auto context = SyncContext())
        context->Post(std::move(work));
    else
        work();
}

asio::io_context& Global::IoContext()
{
    static IoPool pool;
    return pool.Context();
}

} // namespace lan
