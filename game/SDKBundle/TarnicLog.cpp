// The bundle's log: "<local date and time> - SDKBundle/<caller's tag>: <message>" into the engine log.
#include "game/SDKBundle/TarnicLog.h"

#include <fmt/format.h>

#include "engine/core/Clock.h"
#include "engine/core/Culture.h"
#include "engine/core/Log.h"

std::string TarnicLog::Format(std::string_view tag, std::string_view message) {
  return fmt::format("{0} - {1}/{2}: {3}", engine::Culture::FormatDateTime(engine::Clock::Now()), TAG, tag, message);
}

// The game has no editor build, so the level never holds an ordinary line back: on a device
// every line is written.
void TarnicLog::Log(std::string_view tag, std::string_view message) {
  if (enabled_) engine::Log::Info(Format(tag, message));
}

void TarnicLog::Warning(std::string_view tag, std::string_view message) {
  engine::Log::Warning(Format(tag, message));
}

void TarnicLog::Error(std::string_view tag, std::string_view message) { engine::Log::Error(Format(tag, message)); }
