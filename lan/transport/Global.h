#pragma once

#include "lan/transport/SynchronizationContext.h"

#include <asio/io_context.hpp>

#include <functional>
#include <memory>

namespace lan {

// Process-wide state of the LAN library: the captured main-thread context to
// which every transport event is posted, and the pool of threads that runs the
// sockets' loops, timers and send tasks.
class Global {
public:
    Global() = delete;

    // The context that receives every transport event; none until a session
    // captures one. Once captured it stays for the process; hosts and tests
    // may replace or clear it while no session is open.
    static std::shared_ptr<SynchronizationContext> SyncContext();
    static void SetSyncContext(std::shared_ptr<SynchronizationContext> context);

    // Whether sessions capture the context when they open (default true).
    static bool UseSyncContextPost();
    static void SetUseSyncContextPost(bool value);

    // Called by a session when it opens: while UseSyncContextPost is true and
    // nothing has been captured yet, captures the calling thread's current
    // context (SynchronizationContext::Current, if any). The captured context
    // is not owned: the host keeps it alive for as long as sessions run.
    static void CaptureSyncContext();

    // Posts `work` to the captured context, or runs it at once on the calling
    // thread when none is captured. Any thread.
    static void Post(std::function<void()> work);

    // The shared I/O context, run by a small pool of threads started on first
    // use and stopped at process exit.
    static asio::io_context& IoContext();
};

} // namespace lan
