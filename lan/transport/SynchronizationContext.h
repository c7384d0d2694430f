#pragma once

#include <functional>

namespace lan {

// A thread's dispatcher: work posted to it from any thread runs later on the
// thread that owns it, in posting order. The host (the game's engine, a tool,
// a test) implements it and makes it current on its main thread; a session
// that opens there captures it into Global (see Global::CaptureSyncContext).
class SynchronizationContext {
public:
    virtual ~SynchronizationContext() = default;

    // Thread-safe; never runs `work` inline.
    virtual void Post(std::function<void()> work) = 0;

    // The context made current on the calling thread, or none. The pointer is
    // not owned: the host keeps the context alive while it is current.
    static SynchronizationContext* Current();
    static void SetCurrent(SynchronizationContext* context);
};

} // namespace lan
