#pragma once
// The records of the studio's analytics events and of the pending-events
// buffer. Each event's JSON lists the fields its own class declares first,
// then those of its base, and so on up to EventData, each group in
// declaration order (the events server reads them in that shape). The
// classes form one small family and are kept together here.
//
// Thread: any (plain data).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/FieldList.h"
#include "variables/AnalyticsJson.h"

namespace vesk {
class AnalyticsLevelData;
}

namespace vesk::VeskAnalytics {

using Text = std::optional<std::string>;

// The members every event carries.
class EventData {
 public:
  virtual ~EventData() = default;

  Text anonymized_id;
  Text date;
  Text install_date;
  Text platform;
  Text language;
  Text country;
  Text model;
  Text os_version;
  Text build_version;
  Text bundle_id;
  std::int32_t session_number = 0;
  Text install_version;
  double session_playtime = 0.0;
  double total_playtime = 0.0;
  // Variable name to the remote value in use, in order of first publication.
  std::vector<std::pair<std::string, std::string>> settings;
  Text event_name;

  // The compact JSON of the whole record.
  std::string ToJson() const {
    AnalyticsJson json;
    WriteMembers(json);
    return json.Finish();
  }

 protected:
  // This class's own fields, then the bases'.
  virtual void WriteMembers(AnalyticsJson& json) const;
};

class SessionPausedEventData : public EventData {};

class LevelEventData : public EventData {
 public:
  Text levelName;
  std::int32_t loop_number = 0;
  std::int32_t total_level_number = 0;
  std::int32_t current_level_attempts = 0;
  std::int32_t level_attempts = 0;

 protected:
  void WriteMembers(AnalyticsJson& json) const override;
};

class LevelAttemptEventData : public LevelEventData {};

class LevelAttemptEndEventData : public LevelAttemptEventData {
 public:
  double duration = 0.0;
  // Null until the game instance's first level start.
  std::shared_ptr<AnalyticsLevelData> level_data;
  double win_rate = 0.0;

 protected:
  void WriteMembers(AnalyticsJson& json) const override;
};

class LevelCompletionEventData : public LevelEventData {
 public:
  double completion_rate = 0.0;
  double skip_rate = 0.0;

 protected:
  void WriteMembers(AnalyticsJson& json) const override;
};

// The pending events, each the complete JSON text of one event. Its JSON is
// {"buffer":["...", ...]}: the events travel as texts, not as objects.
struct Events {
  std::vector<std::string> buffer;
  static void DeclareFields(engine::FieldListBuilder& f) { f.Add("buffer", &Events::buffer); }
};

}  // namespace vesk::VeskAnalytics
