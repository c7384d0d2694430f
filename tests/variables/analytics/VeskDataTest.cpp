// VeskData: install identity, sessions and play time, the level events and
// their order, the stored buffer, and the sender's quiet period, backoff
// and one-post-at-a-time rule against a loopback server.

#include "variables/VeskData.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/services/Services.h"
#include "game/GameInstance.h"
#include "tests/game/FlowFixture.h"
#include "variables/AnalyticsLevelData.h"
#include "variables/RemoteVariablesManager.h"

namespace vesk::testing {
namespace {

using VeskAnalytics::VeskData;
using Json = nlohmann::json;

// A cpp-httplib server on 127.0.0.1 taking posts on /events with the status
// the test sets; it records each body and content type.
class EventsServer {
 public:
  // The port is bound before the thread starts, because Url() needs it as soon as the constructor
  // returns. The wait for is_running() keeps a test from posting before the server listens.
  EventsServer() {
    _server.Post("/events", [this](const httplib::Request& request, httplib::Response& response) {
      // The handler runs on a server thread, while Answer() changes the status from the test's
      // thread, so both take the lock.
      std::lock_guard lock(_mutex);
      bodies.push_back(request.body);
      contentType = request.get_header_value("Content-Type");
      response.status = _status;
    });
    // One request per connection means that each post opens a new one and no idle connection
    // lingers between posts.
    _server.set_keep_alive_max_count(1);
    _port = _server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
    while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~EventsServer() {
    // stop() makes listen_after_bind() return, so the join can finish. Destroying a std::thread
    // that is still joinable would terminate the program.
    _server.stop();
    _thread.join();
  }
  void Answer(int status) {
    std::lock_guard lock(_mutex);
    _status = status;
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/events"; }

  std::mutex _mutex;
  std::vector<std::string> bodies;
  std::string contentType;

 private:
  httplib::Server _server;
  int _status = 200;
  int _port = 0;
  std::thread _thread;
};

class VeskDataTest : public FlowFixture {
 protected:
  // These values have to be in place before AddRecorder, since the recorder reads them from its
  // wake onwards; the tests later look for version 1.2 as the install version and DE as the
  // country.
  VeskDataTest() {
    engine::Services& services = engine::Services::Current();
    services.Device().identifier = "com.studio.dive";
    services.Device().version = "1.2";
    services.Device().platform = "Linux";
    services.Device().region = "DE";
    total = VeskAssets::Create<VeskFloat>("totalPlaytime");
    session = VeskAssets::Create<VeskFloat>("sessionPlaytime");
    sessions = VeskAssets::Create<VeskInt>("sessionNumber");
    current = VeskAssets::Create<VeskInt>("currentLevelAttempts");
    attempts = VeskAssets::Create<VeskInt>("levelAttempts");
    days = VeskAssets::Create<VeskInt>("dayNumber");
    data->levelCurrentScene->value(Ref("Scenes/Levels/Level 3.scene"));
    data->levelNumber->value(3);
    levels->loopCount = 1;
    // The app has focus before the recorder wakes, as after the boot.
    engine::Application::Current().SetFocus(true);
  }

  // 2026-03-10 12:00:00 at UTC+1, moved on by `hours`.
  static VeskData::LocalTime At(double hours, int offsetMinutes = 60) {
    const engine::DateTime base = *engine::DateTime::FromCivil(2026, 3, 10, 12);
    // The offset moves the wall clock as well, so the instant depends on the hours alone. At(71,
    // -300) is 71 h minus 6 h after the base, 05:00 on 13 March at UTC-5, the same instant as
    // 11:00 at UTC+1.
    return {base.AddSeconds(hours * 3600.0 + 60.0 * (offsetMinutes - 60)), offsetMinutes};
  }

  // The object stays inactive while its fields are set, so the recorder wakes with everything
  // assigned. Each call adds another recorder and points `recorder` at it; earlier ones stay in
  // the scene unless the test destroys them.
  VeskData& AddRecorder(const std::string& uri = {}) {
    auto* object = engine::GameObject::Create("VeskData", *main);
    object->SetActive(false);
    recorder = object->AddComponent<VeskData>();
    recorder->gameDataAsset = data;
    recorder->totalPlaytime = total;
    recorder->sessionPlaytime = session;
    recorder->sessionNumber = sessions;
    recorder->currentLevelAttempts = current;
    recorder->levelAttempts = attempts;
    recorder->dayNumber = days;
    recorder->uriString = uri;
    // The lambda reads `now` at each call, so a test moves time by assigning that field, even
    // after the recorder has been created.
    recorder->localClock = [this] { return now; };
    object->SetActive(true);
    Step();  // start: binds the level events, starts the sender
    return *recorder;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const std::string& event : recorder->PendingEvents().buffer) names.push_back(Json::parse(event)["event_name"]);
    return names;
  }
  // at() throws on an index past the end, so a missing event fails the test instead of reading
  // beyond the buffer.
  Json Event(std::size_t index) const { return Json::parse(recorder->PendingEvents().buffer.at(index)); }
  // Steps `seconds` of real time in frames of `frame` seconds, letting the
  // loopback server answer.
  void Run(double seconds, double frame = 0.25) {
    // The small margin stops rounding from adding a frame: ten steps of 0.1 sum to slightly less
    // than 1.0, and without it Run(1.0, 0.1) would step eleven times.
    for (double t = 0; t < seconds - 1e-9; t += frame) {
      engine::Services::Current().Http().Wait(2);
      Step(1, frame);
    }
  }
  // Steps frames of 0.25 s until a post starts (bounded); the real time it
  // took.
  double RunUntilSending(double limit = 60.0) {
    double elapsed = 0.0;
    // Reaching the limit ends the loop without a failure, so callers check IsSending() themselves.
    // The result is a multiple of 0.25 s, and the bounds in the tests allow for that.
    while (!recorder->IsSending() && elapsed < limit) {
      engine::Services::Current().Http().Wait(1);
      Step(1, 0.25);
      elapsed += 0.25;
    }
    return elapsed;
  }
  // Steps small frames until no post is in flight (bounded).
  void AwaitReply() {
    // 4000 frames of 1 ms advance the clock by at most 4 s, less than the shortest quiet period,
    // so waiting for one reply cannot trigger the next post.
    for (int i = 0; i < 4000 && recorder->IsSending(); ++i) {
      engine::Services::Current().Http().Wait(5);
      Step(1, 0.001);
    }
    // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
    ASSERT_FALSE(recorder->IsSending());
  }

  VeskData::LocalTime now = At(0);
  VeskData* recorder = nullptr;
  VeskFloat* total = nullptr;
  VeskFloat* session = nullptr;
  VeskInt* sessions = nullptr;
  VeskInt* current = nullptr;
  VeskInt* attempts = nullptr;
  VeskInt* days = nullptr;
};

TEST_F(VeskDataTest, FirstRunStoresTheIdentityAndLaterRunsKeepIt) {
  VeskData& first = AddRecorder();
  engine::SettingsStore& store = engine::SettingsStore::Current();
  const std::string id = store.GetString("anonymous_id");
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(first.AnonymousId(), id);
  EXPECT_EQ(store.GetString("install_version"), "1.2");
  EXPECT_EQ(store.GetString("install_date"), "2026-03-10T12:00:00.0000000+01:00");
  // The same key later holds the JSON of a finished level. On a fresh install it holds this
  // marker, which lets the first start count as a new level although no level was completed
  // before.
  EXPECT_EQ(store.GetString("_PreviousLevelCompletion"), "first_open");
  EXPECT_EQ(days->value(), 0);

  // Two days and 23 hours later, in another zone: still 2 whole days.
  now = At(71.0, -300);
  engine::Services::Current().Device().version = "1.3";
  AddRecorder();
  EXPECT_EQ(recorder->AnonymousId(), id);
  // The device now reports 1.3, yet the stored version of the first run must stay.
  EXPECT_EQ(store.GetString("install_version"), "1.2");
  // Whole periods of 24 h are counted: 71 h give 2, although the local date has moved from the
  // 10th to the 13th, and 72 h give 3.
  EXPECT_EQ(days->value(), 2);
  now = At(72.0);
  AddRecorder();
  EXPECT_EQ(days->value(), 3);
}

TEST_F(VeskDataTest, LevelFlowsSendTheirEventsInOrder) {
  AddRecorder();
  data->onLevelStart->Dispatch();  // first start after install
  // A start sends level_start only if something is stored under _PreviousLevelCompletion, and it
  // removes the entry. The first start uses up the install marker, a retry finds nothing, and a
  // win stores a new entry for the next start.
  EXPECT_EQ(Names(), (std::vector<std::string>{"attempt_start", "level_start"}));
  EXPECT_EQ(Event(0)["current_level_attempts"], 1);
  EXPECT_EQ(Event(0)["levelName"], "Level 3");
  EXPECT_EQ(Event(0)["loop_number"], 1);
  EXPECT_EQ(Event(0)["country"], "DE");
  EXPECT_NE(data->gameInstance->analyticsLevelData, nullptr);

  data->levelDuration->value(12.5f);
  data->onLevelFail->Dispatch();
  data->onLevelStart->Dispatch();  // a retry: no level_start
  EXPECT_EQ(Event(2)["event_name"], "attempt_fail");
  EXPECT_EQ(Event(2)["duration"], 12.5);
  EXPECT_EQ(Event(2)["win_rate"], 0.0);
  EXPECT_TRUE(Event(2)["level_data"].is_object());
  EXPECT_EQ(Event(3)["current_level_attempts"], 2);

  data->levelNumber->value(4);  // a win moves the number on first
  data->onLevelComplete->Dispatch();
  EXPECT_EQ(Event(4)["event_name"], "attempt_complete");
  // The level number already reads 4, but the event must name the level that was played, which is
  // 3.
  EXPECT_EQ(Event(4)["total_level_number"], 3);
  EXPECT_EQ(Event(4)["win_rate"], 1.0);
  // The win resets the attempts of the current level, while levelAttempts runs on: the next start
  // reports 1 for the former and 3 for the latter.
  EXPECT_EQ(current->value(), 0);
  const std::string pending = engine::SettingsStore::Current().GetString("_PreviousLevelCompletion");
  // A win does not queue level_complete at once. It is stored and goes out with the next start,
  // between that start's attempt_start and level_start.
  EXPECT_EQ(Json::parse(pending)["event_name"], "level_complete");
  EXPECT_EQ(Json::parse(pending)["total_level_number"], 3);
  // One failed and one won attempt make two, hence 2.0.
  EXPECT_EQ(Json::parse(pending)["completion_rate"], 2.0);

  data->onLevelStart->Dispatch();
  EXPECT_EQ(Names(), (std::vector<std::string>{"attempt_start", "level_start", "attempt_fail", "attempt_start",
                                               "attempt_complete", "attempt_start", "level_complete", "level_start"}));
  // Comparing the raw text is stricter than comparing parsed JSON: the stored string must be
  // queued unchanged, not parsed and written again.
  EXPECT_EQ(recorder->PendingEvents().buffer[6], pending) << "the stored completion is sent verbatim";
  EXPECT_EQ(Event(5)["current_level_attempts"], 1);
  EXPECT_EQ(Event(5)["level_attempts"], 3);
  EXPECT_FALSE(engine::SettingsStore::Current().HasKey("_PreviousLevelCompletion"));
}

TEST_F(VeskDataTest, PendingEventsAndCompletionSurviveARestart) {
  AddRecorder();
  data->onLevelStart->Dispatch();
  data->onLevelComplete->Dispatch();
  const std::vector<std::string> before = recorder->PendingEvents().buffer;
  engine::Object::DestroyImmediate(&recorder->GetGameObject());
  // A handler left bound to the destroyed recorder would be called here, so destruction has to
  // unbind the level events.
  data->onLevelStart->Dispatch();  // ignored: the recorder is gone

  AddRecorder();
  // The new recorder has only the settings store to read from, so equality shows that every queued
  // event had been saved there, in order.
  EXPECT_EQ(recorder->PendingEvents().buffer, before);
  data->onLevelStart->Dispatch();
  EXPECT_EQ(Names().back(), "level_start");
  // The stored completion survives separately from the buffer, so the first start after the
  // restart still sends it ahead of level_start.
  EXPECT_EQ(Names()[Names().size() - 2], "level_complete");

  // Unreadable saved text must lead to an empty buffer, not to an exception while the recorder
  // wakes.
  engine::SettingsStore::Current().SetString("VeskDataEvents", "{not json");
  AddRecorder();
  EXPECT_TRUE(recorder->PendingEvents().buffer.empty());
}

TEST_F(VeskDataTest, SessionsAndPlayTime) {
  sessions->value(4);
  AddRecorder();
  Step(1, 0.5);
  Step(1, 3.0);  // a long frame counts 1 s at most
  EXPECT_FLOAT_EQ(session->value(), total->value());
  const float afterFrames = total->value();
  // The frames of 0.5 s and 3 s count as 0.5 + 1 = 1.5 s; the short frame stepped by AddRecorder
  // accounts for the rest, below 0.1 s.
  EXPECT_GT(afterFrames, 1.5f);
  EXPECT_LT(afterFrames, 1.6f);

  engine::Application::Current().SetFocus(false);
  EXPECT_EQ(Names(), std::vector<std::string>{"session_paused"});
  // The paused event belongs to the session being left. The number is still 4 because the app
  // already had focus when the recorder woke; only regaining focus moves it to 5 and clears the
  // session time, while the total runs on.
  EXPECT_EQ(Event(0)["session_number"], 4);
  engine::Application::Current().SetFocus(true);
  EXPECT_EQ(sessions->value(), 5);
  EXPECT_EQ(session->value(), 0.0f);
  Step(1, 0.5);
  EXPECT_FLOAT_EQ(session->value(), 0.5f);
  EXPECT_FLOAT_EQ(total->value(), afterFrames + 0.5f);
}

TEST_F(VeskDataTest, LongPlayKeepsCounting) {
  // Between 2^19 and 2^20 neighbouring floats are 1/16 s apart, so adding 1/60 s, less than half
  // of that, rounds back to the old value. The recorder therefore can't count by adding each frame
  // to the float; 600 such frames must still add up to 10 s.
  total->value(600000.0f);  // past 2^19 s a float step of 1/60 s is lost
  AddRecorder();
  for (int i = 0; i < 600; ++i) Step(1, 1.0 / 60.0);
  EXPECT_NEAR(total->value(), 600010.0f, 0.1f);
}

TEST_F(VeskDataTest, PostsAfterTheQuietPeriodAndKeepsEventsAddedMeanwhile) {
  EventsServer server;
  RemoteVariablesManager::Publish("speed", "7");
  AddRecorder(server.Url());
  data->onLevelStart->Dispatch();  // two events
  // The quiet period is 5 s plus a backoff that starts at 1, so 6 s, and the bounds allow one
  // frame of 0.25 s on either side.
  const double quiet = RunUntilSending();
  EXPECT_GT(quiet, 5.75) << "not before 5 + 1 s of quiet";
  EXPECT_LE(quiet, 6.25);
  ASSERT_TRUE(recorder->IsSending());
  // This event is not part of the body already on its way, so a successful reply may remove only
  // the two events that were sent.
  data->onLevelFail->Dispatch();  // recorded while the post is in flight
  AwaitReply();

  ASSERT_EQ(server.bodies.size(), 1u);
  EXPECT_EQ(server.contentType, "application/json; charset=UTF-8");
  const Json body = Json::parse(server.bodies[0]);
  ASSERT_TRUE(body["buffer"].is_array());
  ASSERT_EQ(body["buffer"].size(), 2u);
  EXPECT_TRUE(body["buffer"][0].is_string()) << "events travel as texts";
  // Each array element is a string that itself holds JSON, hence the second parse. The published
  // variable appears among the event's settings.
  EXPECT_EQ(Json::parse(body["buffer"][0].get<std::string>())["settings"]["speed"], "7");
  EXPECT_EQ(Names(), std::vector<std::string>{"attempt_fail"});
  EXPECT_EQ(recorder->eventsSendingBackoff, 1);
  // The saved buffer must shrink along with the one in memory, or a restart would send the two
  // posted events again.
  EXPECT_EQ(Json::parse(engine::SettingsStore::Current().GetString("VeskDataEvents"))["buffer"].size(), 1u);
}

TEST_F(VeskDataTest, FailedPostsDoubleTheBackoff) {
  EventsServer server;
  server.Answer(500);
  AddRecorder(server.Url());
  data->onLevelFail->Dispatch();
  for (int failure = 1; failure <= 3; ++failure) {
    // The backoff is read before each post: it is 1, 2 and 4, so the required quiet is 6, 7 and 9
    // s, and the third failure leaves 8.
    const double required = 5.0 + recorder->eventsSendingBackoff;
    const double quiet = RunUntilSending();
    EXPECT_GT(quiet, required - 0.5) << failure;
    EXPECT_LE(quiet, required + 0.25) << failure;
    ASSERT_TRUE(recorder->IsSending()) << failure;
    AwaitReply();
  }
  EXPECT_EQ(recorder->eventsSendingBackoff, 8);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Events sending error Internal Server Error"), 3);
  EXPECT_EQ(Names().size(), 1u) << "nothing is lost";

  // 204 shows that success is not limited to status 200; it empties the buffer and sets the
  // backoff to 1 again.
  server.Answer(204);
  const double quiet = RunUntilSending();
  EXPECT_GT(quiet, 12.5) << "after 3 failures the quiet is 5 + 8 s";
  EXPECT_LE(quiet, 13.25);
  AwaitReply();
  EXPECT_EQ(recorder->eventsSendingBackoff, 1);
  EXPECT_TRUE(Names().empty());
  // Three refused posts and the accepted one; the event was sent again each time.
  EXPECT_EQ(server.bodies.size(), 4u);
}

TEST_F(VeskDataTest, NoReplyIsReportedAndFocusLossPostsAtOnce) {
  std::string url;
  {
    // The server lives only in this block. It supplies a real port that nothing listens on once it
    // has stopped, so the post gets no reply at all.
    EventsServer gone;
    url = gone.Url();
  }
  AddRecorder(url);
  engine::Application::Current().SetFocus(false);
  // No frame is stepped between the focus loss and this check, so the post must start within the
  // focus call itself.
  EXPECT_TRUE(recorder->IsSending()) << "focus loss posts without waiting";
  AwaitReply();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Events sending error: res is null"));
  // A missing reply doubles the backoff just as an error status does, and the event stays in the
  // buffer.
  EXPECT_EQ(recorder->eventsSendingBackoff, 2);
  EXPECT_EQ(Names(), std::vector<std::string>{"session_paused"});
}

TEST_F(VeskDataTest, WithoutAnAddressEventsAreKeptButNeverPostedAndTheBufferIsBounded) {
  AddRecorder();
  recorder->maxBufferedEvents = 3;
  // The first start queues two events and the two retries one each. That makes four against a
  // limit of three, so the first attempt_start has to go.
  for (int i = 0; i < 3; ++i) data->onLevelStart->Dispatch();  // 2 + 1 + 1 events
  // Ten seconds exceed the 6 s of quiet after which a recorder with an address starts its first
  // post.
  Run(10.0);
  EXPECT_FALSE(recorder->IsSending());
  EXPECT_EQ(Names(), (std::vector<std::string>{"level_start", "attempt_start", "attempt_start"}))
      << "the oldest was dropped";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Analytics buffer full: dropped the oldest 1 event(s)"));
}

}  // namespace
}  // namespace vesk::testing
