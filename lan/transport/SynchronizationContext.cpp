/*
 * Keeps one unowned context pointer per thread, null until SetCurrent runs there; passing null
 * clears it.
 */
#include "lan/transport/SynchronizationContext.h"

namespace lan {

namespace {
thread_local SynchronizationContext* currentContext = nullptr;
}

SynchronizationContext* SynchronizationContext::Current()
{
    return currentContext;
}

void SynchronizationContext::SetCurrent(SynchronizationContext* context)
{
    currentContext = context;
}

} // namespace lan
