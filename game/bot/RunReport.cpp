// The run report: levels won, upgrade levels, memory from the process status.
#include "game/bot/RunReport.h"

#include <fstream>
#include <string>

#include <fmt/format.h>

#include "game/economy/BaseDataInfo.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/FireEngineMgr.h"
#include "game/economy/WateringCarMgr.h"
#include "game/gameplay/LevelMgr.h"

namespace {

// Builds the line for a won level from the managers' state at the moment of the call and the
// kernel's status text for this process; an upgrade with no data counts as level 0.
int32_t LevelOf(const BaseDataInfo* info) { return info ? info->DataLevel() : 0; }

// For "VmRSS:   81234 kB" the text after the colon goes to stol, which skips the blanks and stops
// before the unit, giving 81234. An unopened file or an absent field ends the loop and gives 0.
long StatusKb(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(in, line)) {
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
  }
  return 0;
}

}  // namespace

long RunReport::ResidentKb() { return StatusKb("VmRSS"); }
long RunReport::PeakKb() { return StatusKb("VmHWM"); }

std::string RunReport::WinLine(int32_t level, double seconds, int32_t elevator) {
  const FireEngineData station = FireEngineMgr::Instance().GetCurData();
  // Values fill the placeholders by position, so a label and its argument must move together.
  return fmt::format("won level {} layout {} time {:.1f} s gold {} upgrades car {} elevator {} equip {} container {} people {} rss {} kB",
                     level, LevelMgr::LayoutOf(level), seconds, CurrencyMgr::Instance().Gold(),
                     LevelOf(WateringCarMgr::Instance().GetCurData()), elevator,
                     LevelOf(station.equipDataInfo.get()), LevelOf(station.containerDataInfo.get()),
                     LevelOf(station.peopleDataInfo.get()), ResidentKb());
}
