/*
 * Gathers play time, session and level progress into JSON records, buffers them in the settings
 * store and posts the buffer to a configured address. Waking restores the buffer and the install
 * identity; starting binds the level events and launches the routine that sends once things have
 * been quiet long enough. One post is in flight at a time, and _eventCount says how many events at
 * the front of the buffer it carries, so events added meanwhile wait for the next one. A failed
 * post keeps its events and doubles the extra wait; a successful one removes them and resets it.
 */
#include "variables/VeskData.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <ctime>
#include <random>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineWaits.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/services/FieldJson.h"
#include "engine/services/HttpResponse.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "game/FlowVariables.h"
#include "game/GameData.h"
#include "game/GameInstance.h"
#include "game/LevelList.h"
#include "variables/AnalyticsLevelData.h"
#include "variables/RemoteVariablesManager.h"
#include "variables/VeskEvent.h"
#include "variables/VeskFloat.h"
#include "variables/VeskInt.h"
#include "variables/VeskSceneReference.h"

namespace vesk::VeskAnalytics {

namespace {

engine::SettingsStore& Store() { return engine::SettingsStore::Current(); }

// A random (version 4) GUID as 32 lower-case hexadecimal digits.
std::string NewGuid() {
  std::random_device device;
  // Two draws are joined so that all 64 bits of the seed are filled.
  std::mt19937_64 generator((static_cast<std::uint64_t>(device()) << 32) ^ device());
  std::uint64_t high = generator();
  std::uint64_t low = generator();
  // These masks fix the 13th digit at 4 and limit the 17th to 8, 9, a or b; the other bits stay
  // random.
  high = (high & ~0xF000ull) | 0x4000ull;                      // version 4
  low = (low & ~(0xC000ull << 48)) | (0x8000ull << 48);        // RFC 4122 variant
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(32, '0');
  for (int i = 0; i < 16; ++i) {
    // Filled from the lowest four bits backwards, so each half reads with its most significant
    // digit first.
    text[static_cast<std::size_t>(15 - i)] = kDigits[(high >> (4 * i)) & 0xF];
    text[static_cast<std::size_t>(31 - i)] = kDigits[(low >> (4 * i)) & 0xF];
  }
  return text;
}

VeskData::LocalTime SystemLocalTime() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  // The zone's offset at this instant, daylight saving included.
  const int offset = localtime_r(&seconds, &local) != nullptr ? static_cast<int>(local.tm_gmtoff / 60) : 0;
  return {engine::DateTime::FromSystemTime(now, offset), offset};
}

std::string DateText(const VeskData::LocalTime& time) { return time.local.ToRoundTripText(time.offsetMinutes); }

// Seconds from `earlier` to `later`, both moved to UTC by their offsets.
double SecondsBetween(const VeskData::LocalTime& earlier, const VeskData::LocalTime& later) {
  // From 10:00 at offset 60 to 12:00 at offset 120 the clocks differ by 7200 seconds; taking off
  // 60 * 60 leaves 3600, the hour that really passed.
  return later.local.SecondsSince(earlier.local) - 60.0 * (later.offsetMinutes - earlier.offsetMinutes);
}

template <class V>
auto ValueOf(const engine::Handle<V>& variable) {
  return FlowVariables::ValueOr(variable, typename V::ValueType{});
}

}  // namespace

void VeskData::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("totalPlaytime", &VeskData::totalPlaytime);
  f.Add("sessionPlaytime", &VeskData::sessionPlaytime);
  f.Add("sessionNumber", &VeskData::sessionNumber);
  f.Add("currentLevelAttempts", &VeskData::currentLevelAttempts);
  f.Add("levelAttempts", &VeskData::levelAttempts);
  f.Add("dayNumber", &VeskData::dayNumber);
  f.Add("uriString", &VeskData::uriString);
  f.Add("eventSendingCooldown", &VeskData::eventSendingCooldown);
  f.Add("eventsSendingBackoff", &VeskData::eventsSendingBackoff);
  f.Add("maxBufferedEvents", &VeskData::maxBufferedEvents);
}

VeskData::LocalTime VeskData::Now() const { return localClock ? localClock() : SystemLocalTime(); }

double VeskData::RealTime() { return engine::Time::Current().RealtimeSinceStartup(); }

void VeskData::Wake() {
  if (GetGameObject().GetTransform().Parent() == nullptr) {
    engine::SceneManager::Current().KeepAcrossLoads(GetGameObject());
  }
  // Read into a separate object first, so text that fails to parse cannot leave the live buffer
  // half filled.
  Events stored;
  const std::string text = Store().GetString(kEventsKey);
  if (!text.empty() && engine::FieldJson::ReadOver(text, stored)) events = std::move(stored);
  // Runs before the focus handler is added, so a pause record already carries the identity and
  // install date.
  CheckDay();
  _focusToken = engine::Application::Current().FocusChanged().Add([this](bool focused) { OnFocusChanged(focused); },
                                                                  this);
}

void VeskData::CheckDay() {
  engine::SettingsStore& store = Store();
  const LocalTime now = Now();
  const engine::DeviceFacts& device = engine::Services::Current().Device();
  // The install date key marks the first run. The marker stored as the previous completion makes
  // the first level start send "level_start" although no level has been completed yet.
  if (!store.HasKey(kInstallDateKey)) {
    store.SetString(kAnonymousIdKey, NewGuid());
    store.SetString(kInstallVersionKey, device.version);
    store.SetString(kInstallDateKey, DateText(now));
    store.SetString(kPreviousLevelCompletionKey, kFirstOpen);
  }
  anonymousId = store.GetString(kAnonymousIdKey);
  // A missing entry is replaced by the current value for this run only; nothing is written back.
  installVersion = store.HasKey(kInstallVersionKey) ? store.GetString(kInstallVersionKey) : device.version;
  installDate = store.HasKey(kInstallDateKey) ? store.GetString(kInstallDateKey) : DateText(now);

  LocalTime installed;
  if (!engine::DateTime::TryParseRoundTrip(installDate, installed.local, installed.offsetMinutes)) {
    engine::Log::Warning("The install date is not readable: " + installDate, this);
    // An unreadable date counts as installed now, which gives day 0. The stored text stays as it
    // is, and so do the records that quote it.
    installed = now;
  }
  // Counts full periods of 24 hours, not calendar days: 47.9 hours become 47 and then day 1, while
  // 48 hours are day 2. A clock set back before the install can give a negative day.
  const auto hours = static_cast<std::int64_t>(SecondsBetween(installed, now) / 3600.0);
  const auto days = static_cast<std::int32_t>(std::clamp<std::int64_t>(hours / 24, INT32_MIN, INT32_MAX));
  if (VeskInt* day = dayNumber.Get(); day != nullptr && day->value() != days) day->value(days);
}

void VeskData::Start() {
  if (GameData* data = gameData()) {
    if (VeskEvent* start = data->onLevelStart.Get()) start->BindListener(this, &VeskData::OnLevelStart);
    if (VeskEvent* fail = data->onLevelFail.Get()) fail->BindListener(this, &VeskData::OnLevelFail);
    if (VeskEvent* complete = data->onLevelComplete.Get()) complete->BindListener(this, &VeskData::OnLevelComplete);
  }
  StartRoutine(EventSender());
}

void VeskData::Update() {
  // A long stall adds at most one second, and a negative step adds nothing.
  const double step = std::clamp(engine::Time::Current().UnscaledDeltaTime(), 0.0, 1.0);
  // The sums live here in double precision; a write from elsewhere (a new
  // session, a data reset) is taken over first.
  if (VeskFloat* total = totalPlaytime.Get()) {
    // The rounded sum differs from the variable only when something else wrote to it. Summing in
    // the float itself would stall: near 1,048,576 seconds neighbouring floats lie 0.125 apart, so
    // adding 0.016 would change nothing.
    if (static_cast<float>(_totalPlaytime) != total->value()) _totalPlaytime = total->value();
    _totalPlaytime += step;
    total->value(static_cast<float>(_totalPlaytime));
  }
  if (VeskFloat* session = sessionPlaytime.Get()) {
    if (static_cast<float>(_sessionPlaytime) != session->value()) _sessionPlaytime = session->value();
    _sessionPlaytime += step;
    session->value(static_cast<float>(_sessionPlaytime));
  }
}

void VeskData::OnRemoved() {
  engine::Application::Current().FocusChanged().Remove(_focusToken);
  _focusToken = 0;
  // Zero stands for no post in flight, both here and in SendEvents.
  if (_request != 0) engine::Services::Current().Http().Cancel(_request);
  _request = 0;
}

void VeskData::OnFocusChanged(bool focused) {
  if (focused) {
    // Each return of focus counts as a new session, however short the absence was.
    NewSession();
  } else {
    LeaveGame();
  }
}

void VeskData::NewSession() {
  FlowVariables::Assign(sessionPlaytime, 0.0f);
  FlowVariables::Add(sessionNumber, 1);
}

// Sends at once instead of waiting for the routine, which may get no further turn once focus is
// lost. The record is already in the saved buffer by then, so a post that fails does not lose it.
void VeskData::LeaveGame() {
  SessionPausedEventData record;
  InitEvent(record, "session_paused");
  AddEvent(record.ToJson());
  SendEvents();
}

// Values are read at the time of the call, so a record describes the moment it was made and not
// the moment it is sent.
void VeskData::InitEvent(EventData& record, const std::string& name) const {
  const engine::DeviceFacts& device = engine::Services::Current().Device();
  record.anonymized_id = anonymousId;
  record.date = DateText(Now());
  record.install_date = installDate;
  record.platform = device.platform;
  record.language = device.language;
  record.country = device.region;
  record.model = device.model;
  record.os_version = device.operatingSystem;
  record.build_version = device.version;
  record.bundle_id = device.identifier;
  record.session_number = ValueOf(sessionNumber);
  record.install_version = installVersion;
  record.session_playtime = ValueOf(sessionPlaytime);
  record.total_playtime = ValueOf(totalPlaytime);
  record.settings = RemoteVariablesManager::PublishedInOrder();
  record.event_name = name;
}

void VeskData::InitLevelEvent(LevelEventData& record, const std::string& name) const {
  InitEvent(record, name);
  const GameData* data = gameData();
  // Without game data the record keeps its default level fields and the caller still queues it.
  if (data == nullptr) return;
  if (const VeskSceneReference* scene = data->levelCurrentScene.Get()) record.levelName = scene->value().sceneName;
  if (const LevelList* levels = data->levels.Get()) record.loop_number = levels->loopCount;
  record.total_level_number = ValueOf(data->levelNumber);
  record.current_level_attempts = ValueOf(currentLevelAttempts);
  record.level_attempts = ValueOf(levelAttempts);
}

void VeskData::AddEvent(std::string json) {
  events.buffer.push_back(std::move(json));
  // A limit of zero or less is treated as 1, so the newest event always stays.
  const auto limit = static_cast<std::size_t>(std::max<std::int32_t>(maxBufferedEvents, 1));
  // With a limit of 3, a fourth event pushes out the oldest. If a post in flight carried the first
  // two, its count falls from 2 to 1, and its success then removes just the one that is left.
  // Without that correction it would also remove an event that was never sent.
  if (events.buffer.size() > limit) {
    const std::size_t dropped = events.buffer.size() - limit;
    events.buffer.erase(events.buffer.begin(), events.buffer.begin() + static_cast<std::ptrdiff_t>(dropped));
    // Those dropped from the post in flight are gone already.
    _eventCount -= std::min(_eventCount, dropped);
    engine::Log::Warning("Analytics buffer full: dropped the oldest " + std::to_string(dropped) + " event(s)", this);
  }
  SaveBuffer();
}

void VeskData::SaveBuffer() {
  Store().SetString(kEventsKey, engine::FieldJson::Write(events));
  // Restarts the quiet period, so a burst of events is gathered into one post.
  _lastEventRegistered = RealTime();
}

void VeskData::SendEvents() {
  // Without an address events go on being buffered and saved, up to the limit.
  if (_isSending || uriString.empty()) return;
  // The wait for the next attempt is counted from here, not from the reply.
  _lastEventRegistered = RealTime();
  _isSending = true;
  // Taken together with the body written below, so the count matches what the post carries.
  _eventCount = events.buffer.size();
  // The reply may come after this object is gone, so the callback holds a handle and looks the
  // object up instead of capturing the raw pointer.
  const engine::Handle<VeskData> self(this);
  _request = engine::Services::Current().Http().Post(
      uriString, {{"Content-Type", kContentType}}, engine::FieldJson::Write(events),
      [self](const engine::HttpResponse& response) {
        if (VeskData* data = self.Get()) data->OnPosted(response);
      },
      kPostTimeoutSeconds);
  if (_request == 0) {
    // Refused before sending (the client logged why): a failed post.
    engine::HttpResponse refused;
    // Taking the ordinary failure path clears _isSending; otherwise no later post could start.
    OnPosted(refused);
  }
}

void VeskData::OnPosted(const engine::HttpResponse& response) {
  _isSending = false;
  _request = 0;
  const long status = response.statusCode;
  // Status 304 is accepted like the 2xx range. Any other status, or no reply at all, leaves the
  // events in the buffer for another try.
  if (response.hasReply && ((status >= 200 && status <= 299) || status == 304)) {
    eventsSendingBackoff = 1;
    // Taking the smaller number keeps the erase inside the buffer.
    const std::size_t sent = std::min(_eventCount, events.buffer.size());
    events.buffer.erase(events.buffer.begin(), events.buffer.begin() + static_cast<std::ptrdiff_t>(sent));
    // Saved straight away, so events that were delivered are not restored and sent again after a
    // restart.
    SaveBuffer();
  } else {
    // The wait grows 1, 2, 4, 8 and so on. The test against half the maximum comes before the
    // doubling, so the product cannot overflow and the value stops at INT32_MAX.
    eventsSendingBackoff = eventsSendingBackoff > INT32_MAX / 2 ? INT32_MAX : eventsSendingBackoff * 2;
    if (!response.hasReply) {
      engine::Log::Error("Events sending error: res is null", this);
    } else {
      engine::Log::Error("Events sending error " + response.statusMessage, this);
    }
  }
  _eventCount = 0;
}

engine::Routine VeskData::EventSender() {
  _lastEventRegistered = RealTime();
  // With a cooldown of 5 and a backoff of 4, events are due once more than 9 seconds have passed
  // since the last one was saved or the last post was made.
  const auto due = [this] {
    return !events.buffer.empty() &&
           RealTime() - _lastEventRegistered > static_cast<double>(eventSendingCooldown) + eventsSendingBackoff;
  };
  for (;;) {
    // Tested here first: a wait that would end at once is not made (it
    // would allocate in every frame the events stay due).
    if (!due()) co_await engine::WaitUntil(due);
    SendEvents();
    // Re-test from the next frame, also while a post is in flight.
    co_await engine::WaitForNextFrame{};
  }
}

void VeskData::OnLevelStart() {
  // Counted before the records are built, so the first try of a level reports attempt 1.
  FlowVariables::Add(currentLevelAttempts, 1);
  FlowVariables::Add(levelAttempts, 1);
  if (const std::shared_ptr<GameInstance> instance = gameInstance()) {
    // A fresh object for each attempt keeps one attempt's data out of the next one's end record.
    instance->analyticsLevelData = std::make_shared<AnalyticsLevelData>();
  }
  LevelAttemptEventData attempt;
  InitLevelEvent(attempt, "attempt_start");
  AddEvent(attempt.ToJson());

  engine::SettingsStore& store = Store();
  // The key exists on the first run and after a completed level. A retry after a failure therefore
  // sends "attempt_start" but no "level_start".
  if (store.HasKey(kPreviousLevelCompletionKey)) {
    const std::string previous = store.GetString(kPreviousLevelCompletionKey);
    // The first-run marker is not an event, so it is never queued. A real completion goes in ahead
    // of the new level's start.
    if (previous != kFirstOpen) AddEvent(previous);
    LevelCompletionEventData start;
    InitLevelEvent(start, "level_start");
    start.completion_rate = 0.0;
    start.skip_rate = 0.0;
    AddEvent(start.ToJson());
    // Without this, each retry would queue the old completion again.
    store.DeleteKey(kPreviousLevelCompletionKey);
  }
}

void VeskData::OnLevelFail() {
  LevelAttemptEndEventData record;
  InitLevelEvent(record, "attempt_fail");
  record.win_rate = 0.0;
  const GameData* data = gameData();
  record.duration = data != nullptr ? ValueOf(data->levelDuration) : 0.0;
  if (const std::shared_ptr<GameInstance> instance = gameInstance()) record.level_data = instance->analyticsLevelData;
  AddEvent(record.ToJson());
}

void VeskData::OnLevelComplete() {
  LevelAttemptEndEventData attempt;
  InitLevelEvent(attempt, "attempt_complete");
  // The level number has already moved on when completion is raised: after finishing level 7 it
  // reads 8, and the -1 brings the record back to 7.
  attempt.total_level_number = FlowVariables::WrapSum(attempt.total_level_number, -1);
  attempt.win_rate = 1.0;
  const GameData* data = gameData();
  attempt.duration = data != nullptr ? ValueOf(data->levelDuration) : 0.0;
  if (const std::shared_ptr<GameInstance> instance = gameInstance()) attempt.level_data = instance->analyticsLevelData;
  AddEvent(attempt.ToJson());

  LevelCompletionEventData completion;
  InitLevelEvent(completion, "level_complete");
  completion.total_level_number = FlowVariables::WrapSum(completion.total_level_number, -1);
  completion.completion_rate = 2.0;
  completion.skip_rate = 0.0;
  // Held in the store instead of being queued; the next level start sends it, even after a restart
  // in between.
  Store().SetString(kPreviousLevelCompletionKey, completion.ToJson());

  // Reset last, because both records above read the counter. The other counter, levelAttempts,
  // runs on across levels here.
  FlowVariables::Assign(currentLevelAttempts, 0);
}

}  // namespace vesk::VeskAnalytics
