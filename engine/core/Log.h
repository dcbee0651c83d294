// The engine log: information, warning and error lines to stderr, plus sinks that tests read.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  // Returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  // Turns the stderr echo on or off (benchmarks switch it off).
  static void SetEchoToStderr(bool on);

  // Outside text (a saved value, a table cell) as a log line shows it: whole when short, else its
  // start, cut on a character, and its length, so a damaged value of megabytes is one short line.
  static std::string Excerpt(std::string_view text, size_t shown = 64);
};

struct LogEntry {
  LogLevel level;
  std::string text;
};

// Records every line written while it lives; tests assert on what the game logged.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& entries() const { return entries_; }
  // Whether a line of that level equals `text` exactly.
  bool Has(LogLevel level, std::string_view text) const;
  // Whether a line of that level contains `part`.
  bool HasPart(LogLevel level, std::string_view part) const;
  int Count(LogLevel level, std::string_view text) const;
  int CountLevel(LogLevel level) const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<LogEntry> entries_;
  int sinkId_ = 0;
};

}  // namespace engine
