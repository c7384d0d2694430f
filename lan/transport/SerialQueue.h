#pragma once

#include <deque>
#include <functional>

namespace lan::detail {

// Runs asynchronous jobs one after another in the order they were queued: the
// "one writer at a time" of a socket. Strand-confined: Enqueue and every
// job's `finished` call run on the owning socket's strand.
class SerialQueue {
public:
    // A job starts its operation and calls `finished` once when it is over.
    using Job = std::function<void(std::function<void()> finished)>;

    void Enqueue(Job job)
    {
        _jobs.push_back(std::move(job));
        if (!_busy)
            RunNext();
    }

private:
    void RunNext()
    {
        if (_jobs.empty()) {
            _busy = false;
            return;
        }
        _busy = true;
        Job job = std::move(_jobs.front());
        _jobs.pop_front();
        job([this] { RunNext(); });
    }

    std::deque<Job> _jobs;
    bool _busy = false;
};

} // namespace lan::detail
