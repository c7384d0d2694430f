/*
 * Ties a time-tracking record to its file and to the application's focus and quit notices. Open
 * loads the record and decides whether the file may be written later; Save obeys that decision
 * through `_mayWrite`. Attach registers callbacks that record a trigger and then save, and Detach
 * removes them.
 */
#include "devtools/tracker/TimeTrackerRecorder.h"

#include <system_error>

#include "devtools/tracker/TimeTrackerSerializationHelper.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/Cultures.h"

namespace vesk {
TimeTrackerRecorder::TimeTrackerRecorder(std::filesystem::path file, const TimeTrackerClock& clock,
                                         engine::Culture culture)
    : _file(std::move(file)), _info(clock, std::move(culture)) {}

TimeTrackerRecorder::TimeTrackerRecorder(std::filesystem::path file)
    : TimeTrackerRecorder(std::move(file), TimeTrackerClock::Local(), engine::Cultures::FromEnvironment().Current()) {}

// The callbacks capture `this`, so they must be gone before the members are.
TimeTrackerRecorder::~TimeTrackerRecorder() { Detach(); }

TimeTrackerOpenStatus TimeTrackerRecorder::Open() {
  // Drops the record held so far, saved or not, but keeps its clock and culture; `fresh` also
  // holds these two for the restore below.
  TimeTrackerInfo fresh(_info.Clock(), _info.Culture());
  _info = fresh;
  _damagedFile.clear();
  _mayWrite = true;

  std::error_code ec;
  const bool exists = std::filesystem::exists(_file, ec);
  // Only a clean "does not exist" counts as a new file. When the check itself fails, a record may
  // well be there, so that case is treated as unreadable.
  if (!exists && !ec) return TimeTrackerOpenStatus::Fresh;
  std::string bytes;
  if (ec || !engine::AtomicFile::ReadAll(_file, bytes)) {
    _mayWrite = false;
    engine::Log::Warning("The time tracker file " + _file.string() +
                         " cannot be read; it is left as it is and the record will not be saved over it.");
    return TimeTrackerOpenStatus::Unreadable;
  }

  TimeTrackerReadResult<TimeTrackerInfo> read = TimeTrackerSerializationHelper<TimeTrackerInfo>::Deserialize(bytes);
  if (read.status == TimeTrackerReadStatus::Read) {
    _info = std::move(*read.value);
    // The stored text holds neither clock nor culture, and the record just read was made with the
    // defaults. Without this, an injected clock would be lost on loading.
    _info.SetClock(fresh.Clock());
    _info.SetCulture(fresh.Culture());
    return TimeTrackerOpenStatus::Read;
  }
  // An empty file is as damaged as any other: a record is never empty.
  const std::string reason = read.status == TimeTrackerReadStatus::Empty ? "the file is empty" : read.error;
  std::string moveError;
  // Once the damaged file has been moved, its old name is free and saving stays allowed. If the
  // move fails, the damaged file is the only copy, so writing is barred.
  if (!MoveDamagedFileAside(moveError)) {
    _mayWrite = false;
    engine::Log::Warning("The time tracker file " + _file.string() + " is damaged (" + reason +
                         ") and could not be moved aside (" + moveError +
                         "); the record will not be saved over it.");
    return TimeTrackerOpenStatus::Unreadable;
  }
  engine::Log::Warning("The time tracker file " + _file.string() + " is damaged (" + reason + "); it is kept as " +
                       _damagedFile.string() + " and tracking starts afresh.");
  return TimeTrackerOpenStatus::Damaged;
}

// "<file>.damaged", then "<file>.damaged-2" and so on, never over an earlier
// copy, even one another process makes at the same moment.
bool TimeTrackerRecorder::MoveDamagedFileAside(std::string& error) {
  std::filesystem::path aside;
  if (!engine::AtomicFile::SetAside(_file, aside, error)) return false;
  _damagedFile = aside;
  return true;
}

void TimeTrackerRecorder::Attach(engine::Application& application) {
  Detach();
  _application = &application;
  _focusToken = application.FocusChanged().Add([this](bool focused) {
    // Recorded before saving, so the time up to this notice is in the file.
    RecordActivity();
    if (!focused) Save();
  });
  _quitToken = application.Quitting().Add([this] {
    RecordActivity();
    Save();
  });
}

void TimeTrackerRecorder::Detach() {
  // Makes a repeated call harmless, as Attach and the destructor call this whether or not anything
  // is attached.
  if (_application == nullptr) return;
  _application->FocusChanged().Remove(_focusToken);
  _application->Quitting().Remove(_quitToken);
  _application = nullptr;
}

void TimeTrackerRecorder::RecordActivity() {
  _info.NewTriggerReceived(_settings.MaximumMinutesBetweenTriggers);
  // LastTrigger is now the instant just recorded. Using it instead of reading the clock again
  // selects the very day that received the gap, even around midnight.
  _info.SetCurrentTask(_info.LastTrigger);
}

bool TimeTrackerRecorder::Save() {
  if (!_mayWrite) {
    engine::Log::Warning("The time tracker record is not saved: " + _file.string() +
                         " could not be read and is left as it is.");
    return false;
  }
  std::string error;
  // Serialize gives nothing only for a null pointer, so `text` can be dereferenced below.
  const std::optional<std::string> text = TimeTrackerSerializationHelper<TimeTrackerInfo>::Serialize(&_info);
  if (!engine::AtomicFile::Replace(_file, *text, &error)) {
    engine::Log::Warning("The time tracker file " + _file.string() + " could not be written (" + error + ").");
    return false;
  }
  return true;
}

}  // namespace vesk
