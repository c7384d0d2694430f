#pragma once
// The shared host of frame-stepped routines, for code that is no component
// or whose own object may be deactivated or removed while the routine runs.
// Routines on the host run whatever happens to the objects that asked for
// them. The host is made on first request while a game-data asset is
// loaded, the application is playing and it is not quitting, and is kept
// across scene loads; otherwise there is none and routines are dropped
// silently. The static is per engine context.
//
// Thread: main thread only.

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "framework/VeskBehavior.h"

namespace vesk {

class VeskCoroutiner : public VeskBehavior {
 public:
  // The host, or null (see above).
  static VeskCoroutiner* Instance();

  // Runs `routine` on the host up to its first wait; none when the routine
  // is empty or there is no host (the host may be made even then).
  static engine::RoutineHandle Start(engine::Routine routine);
  static void Stop(engine::RoutineHandle handle);
  static void StopAll();

  // Forwarders to the engine's routine operations on the host itself.
  engine::RoutineHandle StartLocalCoroutine(engine::Routine routine) { return StartRoutine(std::move(routine)); }
  void StopLocalCoroutine(engine::RoutineHandle handle) { StopRoutine(handle); }
  void StopAllLocalCoroutines() { StopAllRoutines(); }

 protected:
  void Wake() override;

 private:
  struct Statics {
    engine::Handle<VeskCoroutiner> instance;
  };
  static Statics& State();
};

}  // namespace vesk
