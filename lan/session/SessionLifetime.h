#pragma once
// Guards a session's callbacks against the session going away: socket loops,
// timers and posted events hold the lifetime (shared) and run their work
// through Run, which does nothing once the session has ended. End waits for
// work already running on other threads, so after End returns no callback
// touches the session. Run nests on one thread; a session must not be
// destroyed from inside one of its own callbacks.
//
// Run takes no lock (it is on the path of every received frame); only End,
// and the last Run to leave after End has begun, use the mutex.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace lan {

class SessionLifetime {
 public:
  // Runs `work` unless the session has ended; true when it ran.
  template <class Work>
  bool Run(Work&& work) {
    if (!Enter()) return false;
    struct Leave {
      SessionLifetime* self;
      ~Leave() { self->Exit(); }
    } leave{this};
    work();
    return true;
  }

  // Any thread but one inside Run of this lifetime.
  void End();
  bool Ended() const;

 private:
  bool Enter();
  void Exit();

  // The ended flag, and below it the number of Runs under way. A Run counts
  // itself before it looks at the flag, so End, which sets the flag, either
  // waits for it or is seen by it.
  static constexpr uint32_t kEnded = uint32_t{1} << 31;
  std::atomic<uint32_t> _state{0};
  std::mutex _mutex;  // End's wait for the count to reach 0
  std::condition_variable _idle;
};

}  // namespace lan
