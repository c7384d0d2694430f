/*
 * Writes analytics events as JSON members. Each level of the hierarchy writes its own members and
 * then calls its direct base, so the most specific members come first and the common ones last; an
 * attempt end gives duration, then levelName, then anonymized_id.
 */
#include "variables/AnalyticsEvents.h"

#include "variables/AnalyticsLevelData.h"

namespace vesk::VeskAnalytics {

void EventData::WriteMembers(AnalyticsJson& json) const {
  json.Text("anonymized_id", anonymized_id);
  json.Text("date", date);
  json.Text("install_date", install_date);
  json.Text("platform", platform);
  json.Text("language", language);
  json.Text("country", country);
  json.Text("model", model);
  json.Text("os_version", os_version);
  json.Text("build_version", build_version);
  json.Text("bundle_id", bundle_id);
  json.Int("session_number", session_number);
  json.Text("install_version", install_version);
  json.Double("session_playtime", session_playtime);
  json.Double("total_playtime", total_playtime);
  json.TextObject("settings", settings);
  json.Text("event_name", event_name);
}

void LevelEventData::WriteMembers(AnalyticsJson& json) const {
  json.Text("levelName", levelName);
  json.Int("loop_number", loop_number);
  json.Int("total_level_number", total_level_number);
  json.Int("current_level_attempts", current_level_attempts);
  json.Int("level_attempts", level_attempts);
  // The qualified name is required: a plain WriteMembers(json) would call this same function
  // without end.
  EventData::WriteMembers(json);
}

void LevelAttemptEndEventData::WriteMembers(AnalyticsJson& json) const {
  json.Double("duration", duration);
  // level_data only decides whether the fixed kJson text or the bare word null is written; Text
  // would be the wrong call for either, as neither is a string value.
  json.Raw("level_data", level_data ? AnalyticsLevelData::kJson : "null");
  json.Double("win_rate", win_rate);
  LevelEventData::WriteMembers(json);
}

void LevelCompletionEventData::WriteMembers(AnalyticsJson& json) const {
  json.Double("completion_rate", completion_rate);
  json.Double("skip_rate", skip_rate);
  LevelEventData::WriteMembers(json);
}

}  // namespace vesk::VeskAnalytics
