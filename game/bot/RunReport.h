// Lines the bot prints about a run: one per won level and the process's memory.
#pragma once

#include <cstdint>
#include <string>

class RunReport {
 public:
  // "won level 3 layout 3 time 141.2 s gold 870 upgrades car 1 elevator 1 equip 0 container 1 people 2 rss 81234 kB"
  // `elevator`: the elevator's level the level was won with (the win itself resets it).
  static std::string WinLine(int32_t level, double seconds, int32_t elevator);
  // Resident and peak resident memory of this process in kB (0 where the system does not say).
  static long ResidentKb();
  static long PeakKb();
};
