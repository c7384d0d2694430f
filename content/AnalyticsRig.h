#pragma once
// The analytics of the shipped game: one root object "Analytics" with the
// studio recorder (VeskData, kept across scene loads because it has no
// parent) and the VeskAnalyticsManager. The recorder's counters are designer
// data in the asset folder (totalPlaytime, sessionPlaytime, sessionNumber,
// currentLevelAttempts, levelAttempts, dayNumber). Its posting address stays
// empty: events are recorded and stored, bounded, and never posted.
//
// Building the main scene again keeps the recorder already alive.

namespace engine {
class Scene;
}

namespace content {

class AnalyticsRig {
 public:
  static void Build(engine::Scene& scene);
};

}  // namespace content
