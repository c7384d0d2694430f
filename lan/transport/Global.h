#pragma once

#include "lan/transport/SynchronizationContext.h"

#include <asio/io_context.hpp>

#include <functional>
#include <memory>

namespace lan {

// Process-wide state of the LAN library: the captured main-thread context to
// which every transport event is posted, and the I/O thread that runs the
// sockets' loops, timers and send completions.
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

    // The shared I/O context, run by one thread started on first use and
    // stopped at process exit. Nothing else may run it: the sockets rely on
    // that one thread to serialize their handlers. Every socket's reads, queued writes and
    // completions run there, so a handler that blocks it stalls every socket
    // of the process. At exit the thread stops; Global's owning reference to
    // the captured context is released then, so that work still queued in it
    // frees its sockets at once, and the io_context stays for the rest of the
    // exit, so that sockets and timers freed later still find it.
    static asio::io_context& IoContext();
};

} // namespace lan
