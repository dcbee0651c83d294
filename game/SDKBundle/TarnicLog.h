// The bundle's log: "<local date and time> - SDKBundle/<caller's tag>: <message>" into the engine log.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/EnumNames.h"

class TarnicLog {
 public:
  enum class Level : int32_t {
    ERROR = 0,
    WARNING = 1,
    DEBUG = 2,
  };

  static constexpr std::string_view TAG = "SDKBundle";

  static void SetLevel(Level level) { level_ = level; }
  static Level GetLevel() { return level_; }
  // Ordinary lines are written once the bundle has switched logging on; errors and warnings always.
  static void SetEnabled(bool on) { enabled_ = on; }
  static bool Enabled() { return enabled_; }

  static void Log(std::string_view tag, std::string_view message);
  static void Warning(std::string_view tag, std::string_view message);
  static void Error(std::string_view tag, std::string_view message);
  // The line as written, stamped with the local clock.
  static std::string Format(std::string_view tag, std::string_view message);

 private:
  static inline Level level_ = Level::DEBUG;
  static inline bool enabled_ = false;
};

template <>
struct EnumTraits<TarnicLog::Level> {
  static constexpr std::string_view typeName = "TarnicLog.Level";
  static constexpr std::array<EnumEntry<TarnicLog::Level>, 3> entries{{
      {TarnicLog::Level::ERROR, "ERROR"},
      {TarnicLog::Level::WARNING, "WARNING"},
      {TarnicLog::Level::DEBUG, "DEBUG"},
  }};
};
