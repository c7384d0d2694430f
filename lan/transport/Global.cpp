#include "lan/transport/Global.h"

#include <asio/executor_work_guard.hpp>

#include <atomic>
#include <mutex>
#include <thread>

namespace lan {

namespace {

std::mutex contextMutex;
std::shared_ptr<SynchronizationContext> capturedContext;
std::atomic<bool> useSyncContextPost{true};

// The one thread that runs every socket loop, timer and send completion of
// the library. One thread keeps each socket's work where its readiness is
// seen: a completion runs on the thread that polled it, with no hand-off to
// another pool thread. The thread is stopped and joined when the process
// exits; the io_context itself is never destroyed, so that sockets and
// timers freed later in the exit (by work still queued in a context the host
// owns, or by the host's own statics) still find it. Its concurrency hint of
// one tells the scheduler that one thread runs it, so completions found by
// that thread stay in its own queue instead of the shared, locked one.
class IoPool {
public:
    IoPool()
        : _context(*new asio::io_context(1))
        , _work(asio::make_work_guard(_context))
        , _thread([this] { _context.run(); })
    {
    }

    ~IoPool()
    {
        _work.reset();
        _context.stop();
        _thread.join();
        // Work still queued in a context only Global owns may hold sockets of
        // this pool: drop it now, while the pool's objects are all there. Its
        // pending handlers stay in the io_context and never run.
        std::shared_ptr<SynchronizationContext> context;
        {
            std::lock_guard lock(contextMutex);
            context.swap(capturedContext);
        }
        context.reset();
    }

    asio::io_context& Context() { return _context; }

private:
    asio::io_context& _context; // kept for the whole process (see above)
    asio::executor_work_guard<asio::io_context::executor_type> _work;
    std::thread _thread;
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
