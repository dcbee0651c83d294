// Gold earned whose coins are still on their way to the counter: saved as owed the moment it is earned,
// moved to the gold as the coins land, and paid at the next start if the game stopped before. Beside
// it, the gold the watering car earned while the game was closed: owed until the player collects it
// in the welcome-back window, however many starts that takes.
#pragma once

#include <cstdint>

#include "game/data/SaveKeys.h"

class OwedGold {
 public:
  static constexpr const char* OWED_GOLD = SaveKeys::OWED_GOLD;
  static constexpr const char* AWAY_GOLD = SaveKeys::AWAY_GOLD;
  // More than play can owe at once; a saved amount outside 0..this is brought into range.
  static constexpr int32_t kMaxOwed = 1000000;

  static int32_t Amount();
  // Books `gold` as owed: inside the caller's group, with the flag that earns it.
  static void Book(int32_t gold);
  // The coins of `gold` have landed: it is added to the player's gold and taken off what is owed, in
  // one group.
  static void Pay(int32_t gold);
  // Start-up: whatever is owed is paid and cleared in one group; nothing owed changes nothing.
  static void PayAll();

  // The away gold not collected yet, in 0..kMaxOwed.
  static int32_t Away();
  // Books `gold` more earned away, inside the caller's group; what is owed away stays at most `most`
  // (a saved amount above it is brought down to it).
  static void BookAway(int32_t gold, int32_t most);
  // The player collects: the away gold is added to the gold and cleared in one group, outside the
  // level's pay. What was paid; nothing owed changes nothing.
  static int32_t CollectAway();
};
