#pragma once
// The library's own diagnostics. They go to the process's standard output,
// not to the game engine's log: the library knows nothing of the engine.

#include <string_view>

namespace lan {

class Util {
 public:
  // Writes `message` as one line to standard output and flushes it. Safe to
  // call from any thread; lines from different threads never interleave.
  static void Log(std::string_view message);
};

}  // namespace lan
