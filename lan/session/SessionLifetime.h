#pragma once
// Guards a session's callbacks against the session going away: socket loops,
// timers and posted events hold the lifetime (shared) and run their work
// through Run, which does nothing once the session has ended. End waits for
// work already running on other threads, so after End returns no callback
// touches the session. Run nests on one thread; a session must not be
// destroyed from inside one of its own callbacks.

#include <condition_variable>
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

  mutable std::mutex _mutex;
  std::condition_variable _idle;
  bool _ended = false;
  int _running = 0;
};

}  // namespace lan
