#pragma once
// The studio's own analytics recorder and sender. It keeps an install
// identity in the settings store, counts sessions, attempts and play time
// in variable assets, turns level start, fail and completion into JSON
// events (AnalyticsEvents.h), keeps the unsent ones under "VeskDataEvents"
// so that they survive a restart, and posts them as one document
// {"buffer":[...]} to `uriString`: at most one post at a time, and only
// after `eventSendingCooldown` + `eventsSendingBackoff` seconds of real time
// without new events (the backoff doubles after each failed post and is 1
// again after a success).
//
// Addresses: `uriString` is empty by default, which records and stores
// events but never posts them; a scene that wants posting sets it. The
// pending buffer is bounded by `maxBufferedEvents` (oldest dropped, with a
// warning), so that a game that never posts does not grow its settings
// store without end.
//
// Play time is summed in double precision here and written to the float
// variables each frame, so long play does not drift or stall; the stored
// forms are those of the variables.
//
// Thread: main thread only; the HTTP completion runs inside the frame's
// posted-work step.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/CallbackList.h"
#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/services/DateTime.h"
#include "engine/services/HttpClient.h"
#include "framework/VeskBehavior.h"
#include "variables/AnalyticsEvents.h"

namespace engine {
struct HttpResponse;
}

namespace vesk {
class VeskFloat;
class VeskInt;
}  // namespace vesk

namespace vesk::VeskAnalytics {

class VeskData : public VeskBehavior {
 public:
  // A local wall-clock time and its offset east of UTC.
  struct LocalTime {
    engine::DateTime local;
    int offsetMinutes = 0;
  };
  using LocalClock = std::function<LocalTime()>;

  static constexpr const char* kInstallDateKey = "install_date";
  static constexpr const char* kAnonymousIdKey = "anonymous_id";
  static constexpr const char* kInstallVersionKey = "install_version";
  static constexpr const char* kPreviousLevelCompletionKey = "_PreviousLevelCompletion";
  static constexpr const char* kEventsKey = "VeskDataEvents";
  static constexpr const char* kFirstOpen = "first_open";
  static constexpr const char* kContentType = "application/json; charset=UTF-8";
  // A post without a reply by then counts as failed, so that a server that
  // never answers cannot hold the one post in flight for ever.
  static constexpr double kPostTimeoutSeconds = 30.0;

  engine::Handle<VeskFloat> totalPlaytime;
  engine::Handle<VeskFloat> sessionPlaytime;
  engine::Handle<VeskInt> sessionNumber;
  engine::Handle<VeskInt> currentLevelAttempts;
  engine::Handle<VeskInt> levelAttempts;
  engine::Handle<VeskInt> dayNumber;
  // Where events are posted (http or https); empty: never posted.
  std::string uriString;
  // Seconds of quiet required before a post.
  float eventSendingCooldown = 5.0f;
  // Extra seconds of quiet; doubled after each failed post (saturating at
  // the integer's range), 1 after a successful one.
  std::int32_t eventsSendingBackoff = 1;
  // The most pending events kept; at least 1.
  std::int32_t maxBufferedEvents = 1000;
  // The local wall clock; empty: the system's.
  LocalClock localClock;

  static void DeclareFields(engine::FieldListBuilder& f);

  // Begins a new session (sessionPlaytime 0, sessionNumber + 1).
  void ResumeGame() { NewSession(); }
  // Does nothing; kept for the scenes that call it.
  void NewDay() {}
  // Appends one event's JSON and stores the buffer.
  void AddEvent(std::string json);
  // Stores the buffer's JSON under "VeskDataEvents" and restarts the quiet
  // period.
  void SaveBuffer();
  // Posts the whole buffer, unless a post is in flight or uriString is empty.
  void SendEvents();
  // Fill the common members, then (level form) the level members.
  void InitEvent(EventData& record, const std::string& name) const;
  void InitLevelEvent(LevelEventData& record, const std::string& name) const;

  const Events& PendingEvents() const { return events; }
  bool IsSending() const { return _isSending; }
  const std::string& AnonymousId() const { return anonymousId; }

 protected:
  void Wake() override;
  void Start() override;
  void Update() override;
  void OnRemoved() override;

 private:
  void CheckDay();
  void NewSession();
  void LeaveGame();
  void OnFocusChanged(bool focused);
  void OnLevelStart();
  void OnLevelFail();
  void OnLevelComplete();
  void OnPosted(const engine::HttpResponse& response);
  engine::Routine EventSender();
  LocalTime Now() const;
  static double RealTime();

  std::string installDate;
  std::string installVersion;
  std::string anonymousId;
  Events events;
  double _lastEventRegistered = 0.0;
  std::size_t _eventCount = 0;
  bool _isSending = false;
  engine::HttpClient::RequestId _request = 0;
  double _totalPlaytime = 0.0;
  double _sessionPlaytime = 0.0;
  engine::CallbackList<bool>::Token _focusToken = 0;
};

}  // namespace vesk::VeskAnalytics
