/*
 * Starts one timed wait per enable and keeps its handle, through which IsSearching reports whether
 * the wait still runs.
 */
#include "ui/UIMatchmaking.h"

#include "engine/core/RoutineWaits.h"
#include "engine/services/Random.h"

namespace vesk {

void UIMatchmaking::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("usernamesAndFlags", &UIMatchmaking::usernamesAndFlags);
}

void UIMatchmaking::OnEnable() { _search = StartRoutine(Search()); }

engine::Routine UIMatchmaking::Search() {
  // Drawn anew for each search, so the waits differ in length.
  const float seconds = engine::Random::Current().Range(kMinSearchSeconds, kMaxSearchSeconds);
  co_await engine::WaitForSeconds{seconds};
}

}  // namespace vesk
