#pragma once
// The component of the matchmaking screen, shown while the opponent's
// platform searches for an opponent: each enable starts a search that waits
// a random 1.5 to 4.5 seconds of game (scaled) time and then ends. The
// platform, not this screen, leaves it when the level starts.
//
// Thread: main thread only.

#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "framework/VeskBehavior.h"
#include "ui/UsernamesAndFlags.h"

namespace vesk {

class UIMatchmaking : public VeskBehavior {
 public:
  static constexpr float kMinSearchSeconds = 1.5f;
  static constexpr float kMaxSearchSeconds = 4.5f;

  engine::Handle<UsernamesAndFlags> usernamesAndFlags;

  static void DeclareFields(engine::FieldListBuilder& f);

  // The search started by the last enable is still waiting.
  bool IsSearching() const { return _search.IsRunning(); }

 protected:
  void OnEnable() override;

 private:
  engine::Routine Search();

  engine::RoutineHandle _search;
};

}  // namespace vesk
