// The run report: levels won, upgrade levels, memory from the process status.
#include "game/bot/RunReport.h"

#include <fstream>
#include <string>

#include <fmt/format.h>

#include "game/economy/CurrencyMgr.h"
#include "game/economy/UpgradeKind.h"
#include "game/gameplay/LevelMgr.h"

namespace {

// Scans the process status line by line and returns the field's number, or 0 when the file can't
// be opened or has no such field.
long StatusKb(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(in, line)) {
    // stol skips the blanks before the number and stops at the unit, so "VmRSS:   81234 kB" gives
    // 81234.
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
  }
  return 0;
}

}  // namespace

long RunReport::ResidentKb() { return StatusKb("VmRSS"); }
long RunReport::PeakKb() { return StatusKb("VmHWM"); }

std::string RunReport::WinLine(int32_t level, double seconds, int32_t elevator) {
  std::string upgrades;
  for (const UpgradeKind& kind : kUpgradeKinds) {
    const int32_t value = kind.type == DataType::Elevator ? elevator : UpgradeLevelOf(kind.type);
    // Each pair brings its own leading space, which is why "upgrades{}" below has none.
    upgrades += fmt::format(" {} {}", kind.reportName, value);
  }
  // Gold and memory are read at the moment of the call, unlike the passed-in level, time and
  // elevator.
  return fmt::format("won level {} layout {} time {:.1f} s gold {} upgrades{} rss {} kB", level, LevelMgr::LayoutOf(level),
                     seconds, CurrencyMgr::Instance().Gold(), upgrades, ResidentKb());
}
