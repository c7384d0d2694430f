#pragma once
// Forwards level start, fail and completion to the publisher's kit
// (Lumakit) and the analytics service's design events (AnalyticsService).
// Either may be absent; then its calls are skipped. No state of its own.
//
// The level number passed on completion is the one current when
// onLevelComplete is raised, which is already the next level's.
//
// Thread: main thread only.

#include <string>

#include "framework/VeskBehavior.h"

namespace vesk {

class VeskAnalyticsManager : public VeskBehavior {
 public:
  virtual void OnLevelStarted();
  virtual void OnLevelFailed();
  virtual void OnLevelCompleted();

  // "LevelDuration:Testing:" + the scene name without blanks + ":" + outcome.
  static std::string DurationEventName(const std::string& sceneName, const std::string& outcome);

 protected:
  void Start() override;

 private:
  void Finished(bool levelComplete);
};

}  // namespace vesk
