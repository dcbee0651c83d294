// The engine log and its sinks.
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

// Sends each log line to stderr and to a process-wide list of sinks. Write does the work behind
// the level helpers: it echoes if that is on, then calls the sinks in the order they were added.
// LogCapture is itself such a sink, registered by its constructor and removed by its destructor,
// and its queries scan the lines it stored.
struct SinkSlot {
  int id;
  Log::Sink sink;
};

struct LogState {
  std::vector<SinkSlot> sinks;
  // Ids only count up, so a removed sink's id does not come to mean a later one.
  int nextId = 1;
  bool echo = true;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  if (state.echo) {
    // The length is passed because a string_view need not end in a zero byte.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
  }
  // Index loop: a sink may add or remove sinks.
  for (size_t i = 0; i < state.sinks.size(); ++i) {
    // Copied because the sink may change the list, which could move or destroy the function while
    // it runs.
    Sink sink = state.sinks[i].sink;
    if (sink) sink(level, text);
  }
}

std::string Log::Excerpt(std::string_view text, size_t shown) {
  if (text.size() <= shown) return std::string(text);
  // Steps back over UTF-8 continuation bytes: "abcé" is 5 bytes, and with shown 4 the cut moves to
  // 3, giving "abc... (5 bytes)".
  size_t cut = shown;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

int Log::AddSink(Sink sink) {
  LogState& state = State();
  int id = state.nextId++;
  state.sinks.push_back({id, std::move(sink)});
  return id;
}

void Log::RemoveSink(int id) {
  auto& sinks = State().sinks;
  for (auto it = sinks.begin(); it != sinks.end(); ++it) {
    if (it->id == id) {
      sinks.erase(it);
      return;
    }
  }
}

void Log::SetEchoToStderr(bool on) { State().echo = on; }

LogCapture::LogCapture() {
  // The sink holds this object's address, so the object must stay in place until the destructor
  // removes it.
  sinkId_ = Log::AddSink([this](LogLevel level, std::string_view text) {
    entries_.push_back({level, std::string(text)});
  });
}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

bool LogCapture::Has(LogLevel level, std::string_view text) const { return Count(level, text) > 0; }

bool LogCapture::HasPart(LogLevel level, std::string_view part) const {
  for (const auto& e : entries_) {
    if (e.level == level && e.text.find(part) != std::string::npos) return true;
  }
  return false;
}

int LogCapture::Count(LogLevel level, std::string_view text) const {
  int n = 0;
  for (const auto& e : entries_) {
    if (e.level == level && e.text == text) ++n;
  }
  return n;
}

int LogCapture::CountLevel(LogLevel level) const {
  int n = 0;
  for (const auto& e : entries_) {
    if (e.level == level) ++n;
  }
  return n;
}

}  // namespace engine
