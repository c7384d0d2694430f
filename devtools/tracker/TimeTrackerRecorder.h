#pragma once
// Keeps a project's time-tracking record in a file and feeds it activity
// triggers from the engine's application notices: gaining focus, losing it
// and quitting each count as a trigger, so a short absence counts as work
// and one longer than the maximum gap does not. The program may add its own
// triggers (RecordActivity) wherever it sees the developer at work. The
// record is written on focus loss and at quit, and on request.
//
// The file is outside input. Open() reads it; a damaged file is reported,
// kept beside the original under another name, and tracking starts afresh;
// a file that cannot be read (or moved aside) is never written over.
// Writes replace the file atomically, so a crash leaves the old record or
// the new one.
//
// Main thread (the application notices arrive there). Attach only to an
// Application that outlives the attachment: detach, or destroy the recorder,
// before the engine context ends.

#include <filesystem>
#include <string>

#include "devtools/tracker/TimeTrackerClock.h"
#include "devtools/tracker/TimeTrackerInfo.h"
#include "devtools/tracker/TimeTrackerSettings.h"
#include "engine/core/CallbackList.h"
#include "engine/services/Culture.h"

namespace engine {
class Application;
}

namespace vesk {

enum class TimeTrackerOpenStatus {
  Fresh,    // no file yet: an empty record
  Read,     // the stored record
  Damaged,  // the file was refused and kept aside (DamagedFile()); an empty record
  Unreadable,  // the file could not be read or moved aside; an empty record that is never saved over it
};

class TimeTrackerRecorder {
 public:
  // The record lives in `file`; its folder must exist when saving. `clock`
  // must outlive the recorder.
  TimeTrackerRecorder(std::filesystem::path file, const TimeTrackerClock& clock, engine::Culture culture);
  // The machine's local clock and the environment's culture.
  explicit TimeTrackerRecorder(std::filesystem::path file);
  ~TimeTrackerRecorder();
  TimeTrackerRecorder(const TimeTrackerRecorder&) = delete;
  TimeTrackerRecorder& operator=(const TimeTrackerRecorder&) = delete;

  // Replaces the record with the file's (see TimeTrackerOpenStatus); logs a
  // warning for Damaged and Unreadable.
  TimeTrackerOpenStatus Open();

  // Listens to `application`'s focus and quit notices (a second Attach moves
  // the listening).
  void Attach(engine::Application& application);
  void Detach();

  // One activity trigger at the clock's now, with the settings' maximum gap;
  // the day of the trigger becomes the current daily task.
  void RecordActivity();

  // Writes the record. False, with a warning, when the file may not be
  // written (Unreadable) or the write fails; the old file then stays.
  bool Save();

  TimeTrackerInfo& Info() { return _info; }
  const TimeTrackerInfo& Info() const { return _info; }
  TimeTrackerSettings& Settings() { return _settings; }
  const std::filesystem::path& File() const { return _file; }
  // Where Open() kept a damaged file; empty when it kept none.
  const std::filesystem::path& DamagedFile() const { return _damagedFile; }

 private:
  bool MoveDamagedFileAside(std::string& error);

  std::filesystem::path _file;
  std::filesystem::path _damagedFile;
  TimeTrackerInfo _info;
  TimeTrackerSettings _settings;
  bool _mayWrite = true;
  engine::Application* _application = nullptr;
  engine::CallbackList<bool>::Token _focusToken = 0;
  engine::CallbackList<>::Token _quitToken = 0;
};

}  // namespace vesk
