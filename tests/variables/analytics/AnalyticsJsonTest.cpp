// The exact JSON forms of the analytics events: escaping, number texts and
// the member order (own class first, then the bases').

#include "variables/AnalyticsJson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "variables/AnalyticsEvents.h"
#include "variables/AnalyticsLevelData.h"

namespace vesk::VeskAnalytics {
namespace {

// Whole doubles keep a ".0" so that they still read as floating-point numbers, a third stops after
// 15 significant digits, and 1e20 switches to an exponent with a capital E and a plus sign. NaN
// and infinity have no JSON literal, so both become null.
TEST(AnalyticsJson, NumberForms) {
  struct Case {
    double value;
    const char* expected;
  };
  for (const Case& c : {Case{2.0, "2.0"}, Case{0.0, "0.0"}, Case{-3.0, "-3.0"}, Case{0.1, "0.1"},
                        Case{1.0 / 3.0, "0.333333333333333"}, Case{12.5, "12.5"}, Case{1e20, "1E+20"},
                        Case{std::nan(""), "null"}, Case{std::numeric_limits<double>::infinity(), "null"}}) {
    EXPECT_EQ(AnalyticsJson::Number(c.value), c.expected) << c.value;
  }
}

TEST(AnalyticsJson, TextEscaping) {
  struct Case {
    std::string text;
    const char* expected;
  };
  for (const Case& c : {Case{"plain ~", R"("plain ~")"}, Case{"a\"b\\c", R"("a\"b\\c")"},
                        Case{"line\nnext\t\x01", R"("line\nnext\t\u0001")"}, Case{"caf\xc3\xa9", R"("caf\u00e9")"},
                        Case{"\xf0\x9f\x98\x80", R"("\ud83d\ude00")"}, Case{"bad\xff", R"("bad\ufffd")"},
                        Case{"cut\xe2\x82", R"("cut\ufffd\ufffd")"}, Case{"\x7f", R"("\u007f")"}}) {
    EXPECT_EQ(AnalyticsJson::Quote(c.text), c.expected) << c.text;
  }
}

TEST(AnalyticsJson, EventsListOwnMembersFirstThenTheBases) {
  engine::Engine context;  // the invariant culture's number texts
  LevelAttemptEndEventData record;
  record.anonymized_id = "id";
  record.date = "2026-01-02T03:04:05.0000000+01:00";
  record.platform = "Linux";
  record.session_number = 4;
  record.session_playtime = 12.5;
  record.total_playtime = 100.0;
  // "speed" comes before "alpha" on purpose: the expected text keeps this order, so sorting the
  // settings by key would fail the test.
  record.settings = {{"speed", "7"}, {"alpha", "True"}};
  record.event_name = "attempt_fail";
  record.levelName = "Level 1";
  record.loop_number = 2;
  record.total_level_number = 3;
  record.current_level_attempts = 1;
  record.level_attempts = 9;
  record.duration = 31.25;
  record.win_rate = 0.0;
  // Strings that were never set, and the missing level_data, are written as null instead of being
  // left out, so an event has the same keys whatever was filled in.
  EXPECT_EQ(record.ToJson(),
            R"({"duration":31.25,"level_data":null,"win_rate":0.0,)"
            R"("levelName":"Level 1","loop_number":2,"total_level_number":3,"current_level_attempts":1,"level_attempts":9,)"
            R"("anonymized_id":"id","date":"2026-01-02T03:04:05.0000000+01:00","install_date":null,"platform":"Linux",)"
            R"("language":null,"country":null,"model":null,"os_version":null,"build_version":null,"bundle_id":null,)"
            R"("session_number":4,"install_version":null,"session_playtime":12.5,"total_playtime":100.0,)"
            R"("settings":{"speed":"7","alpha":"True"},"event_name":"attempt_fail"})");

  // An existing but empty level data object is written as {}, which differs from the null above.
  record.level_data = std::make_shared<AnalyticsLevelData>();
  EXPECT_NE(record.ToJson().find(R"("level_data":{},)"), std::string::npos);

  LevelCompletionEventData completion;
  completion.completion_rate = 2.0;
  // rfind with start position 0 can match only at the beginning, so this is a prefix check; the
  // rest of the event may grow without breaking it.
  EXPECT_EQ(completion.ToJson().rfind(R"({"completion_rate":2.0,"skip_rate":0.0,"levelName":null,)", 0), 0u);
  SessionPausedEventData paused;
  // The paused event adds no members of its own, so its text starts directly with the base's
  // anonymized_id.
  EXPECT_EQ(paused.ToJson().rfind(R"({"anonymized_id":null,)", 0), 0u);
}

}  // namespace
}  // namespace vesk::VeskAnalytics
