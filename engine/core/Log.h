#pragma once
// Engine log: information, warning and error lines, each with an optional
// context object. Game code reports misuse through here with fixed texts, and
// tests read the lines back through a LogCapture.

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error };

// One log line. `context` identifies the object the line is about; it is only
// an identity to compare with and may be gone by the time a sink reads it.
struct LogEntry {
  LogLevel level = LogLevel::Info;
  std::string message;
  const Object* context = nullptr;
};

// Receives every line. Sinks are called on the thread that logs, one line at a
// time (the log serialises them).
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(const LogEntry& entry) = 0;
};

class Log {
 public:
  static void Info(std::string_view message, const Object* context = nullptr);
  static void Warning(std::string_view message, const Object* context = nullptr);
  static void Error(std::string_view message, const Object* context = nullptr);
  static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

  // Sinks are not owned; a sink removes itself before it is destroyed.
  static void AddSink(LogSink* sink);
  static void RemoveSink(LogSink* sink);

  // Lines below this level are not printed to standard error (they still
  // reach the added sinks). Default: Info.
  static void SetConsoleLevel(LogLevel level);
  // Turns the standard-error printer off or on; tests turn it off.
  static void SetConsoleEnabled(bool enabled);

  static std::string_view LevelName(LogLevel level);
};

// Collects every line logged while it exists. Used by tests to compare the
// fixed texts the game writes.
class LogCapture : public LogSink {
 public:
  LogCapture();
  ~LogCapture() override;
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  void Write(const LogEntry& entry) override;

  std::vector<LogEntry> Entries() const;
  // Number of lines of `level` whose message equals `message` exactly.
  int Count(LogLevel level, std::string_view message) const;
  bool Contains(LogLevel level, std::string_view message) const { return Count(level, message) > 0; }
  // Number of lines of `level`, whatever their text.
  int CountLevel(LogLevel level) const;
  void Clear();

 private:
  mutable std::mutex _mutex;
  std::vector<LogEntry> _entries;
};

}  // namespace engine
