/*
 * Sends each line to standard error and to the registered sinks, using one process-wide state
 * guarded by a single mutex. The level shortcuts all go through Write, which holds that mutex
 * until the last sink returns. LogCapture is such a sink: it registers itself for its lifetime and
 * stores copies of the entries under its own mutex.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

struct LogState {
  std::recursive_mutex mutex;  // a sink may log while writing
  std::vector<LogSink*> sinks;
  LogLevel consoleLevel = LogLevel::Info;
  bool consoleEnabled = true;
};

LogState& State() {
  // Built on first use, so logging also works during the initialisation of other static objects.
  static LogState state;
  return state;
}

}  // namespace

void Log::Info(std::string_view message, const Object* context) { Write(LogLevel::Info, message, context); }
void Log::Warning(std::string_view message, const Object* context) { Write(LogLevel::Warning, message, context); }
void Log::Error(std::string_view message, const Object* context) { Write(LogLevel::Error, message, context); }

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  LogEntry entry{level, std::string(message), context};
  // Relies on the enumerators rising in severity: with the level at Warning, Info lines are not
  // printed but Warning and Error lines are.
  if (state.consoleEnabled && level >= state.consoleLevel) {
    // The message is an argument, not the format, so percent signs in it print as they are.
    // LevelName returns views of literals, which end in the null that %s needs.
    std::fprintf(stderr, "[%s] %s\n", LevelName(level).data(), entry.message.c_str());
  }
  // Copy: a sink may add or remove sinks while it writes.
  const std::vector<LogSink*> sinks = state.sinks;
  for (LogSink* sink : sinks) sink->Write(entry);
}

void Log::AddSink(LogSink* sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // Removes every entry for this sink, even if it was added twice; an unknown sink changes
  // nothing.
  std::erase(state.sinks, sink);
}

void Log::SetConsoleLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().consoleLevel = level;
}

void Log::SetConsoleEnabled(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().consoleEnabled = enabled;
}

std::string_view Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  // Reached only for a value outside the enumerators.
  return "info";
}

LogCapture::LogCapture() { Log::AddSink(this); }
// Waits for the log's mutex, so a line being delivered on another thread finishes first.
LogCapture::~LogCapture() { Log::RemoveSink(this); }

void LogCapture::Write(const LogEntry& entry) {
  // Readers do not take the log's mutex, so the entries need a lock of their own.
  std::lock_guard lock(_mutex);
  _entries.push_back(entry);
}

std::vector<LogEntry> LogCapture::Entries() const {
  std::lock_guard lock(_mutex);
  return _entries;
}

int LogCapture::Count(LogLevel level, std::string_view message) const {
  std::lock_guard lock(_mutex);
  return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), [&](const LogEntry& e) {
    return e.level == level && e.message == message;
  }));
}

int LogCapture::CountLevel(LogLevel level) const {
  std::lock_guard lock(_mutex);
  return static_cast<int>(
      std::count_if(_entries.begin(), _entries.end(), [&](const LogEntry& e) { return e.level == level; }));
}

void LogCapture::Clear() {
  std::lock_guard lock(_mutex);
  _entries.clear();
}

}  // namespace engine
