#pragma once
// Starts desktop programs for the tools (OpenInBrowser). The platform's
// starter runs the program detached, with its argument vector and no shell,
// its standard streams on the null device, and does not wait for it; tests
// pass their own starter to see what would be started.
//
// Thread: any; the platform starter keeps no state.

#include "framework/tools/ProgramStart.h"

namespace vesk {

class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;

  // True once the program runs; false when the platform could not start it
  // (not found on the search path, not executable, no process to be had).
  virtual bool Start(const ProgramStart& start) = 0;

  // The starter of this platform.
  static ProgramStarter& Platform();
};

}  // namespace vesk
