// What a run has made safe so far, written to a side file as play goes on, and checked against the
// game's state when a run starts again on the same save (after a crash or a kill): the level never goes
// back, gold is never below its last change, a freed or delivered person never comes back, a fire that
// went out stays out.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <set>
#include <string>

#include "game/economy/UpgradeKind.h"

class SaveLedger {
 public:
  struct Snapshot {
    int32_t level = 0;
    int32_t gold = 0;
    // The level of each upgrade kind, by DataType (car, elevator, equip, container, people).
    std::array<int32_t, kUpgradeKindCount> upgrades{};
    std::set<int32_t> firesOut;
    std::set<std::string> peopleOut;  // "room_index"
    // A purchase the bot pressed for: its kind (its DataType, the index into upgrades) and price.
    int32_t buying = -1;
    int32_t buyingCost = 0;

    std::string Format() const;
    static std::optional<Snapshot> Parse(const std::string& line);
  };

  explicit SaveLedger(std::string path) : path_(std::move(path)) {}
  ~SaveLedger();

  // Why `path` cannot be a ledger: a ledger's every line is a state, so a file whose first line is
  // none is something else that must not be appended to. Empty for a ledger, an empty file or none.
  static std::string NotALedger(const std::string& path);

  // The game's state now, read from the level and the managers.
  static Snapshot Now();
  // Compares the game as this run found it with the last line of the ledger; empty when every promise
  // holds (or there is no ledger yet), otherwise what broke.
  std::string CheckAgainstLast(const Snapshot& now) const;
  // Appends the state when it changed since the last line.
  void Note(const Snapshot& now);
  // Says a purchase is about to be pressed, so a kill during it is judged fairly.
  void NoteBuying(int32_t kind, int32_t cost);
  // Closes the file; false, with `error` set, when a line could not be written (a full disk).
  bool Close(std::string& error);

 private:
  bool Open();
  void Write(const Snapshot& s);

  std::string path_;
  std::FILE* file_ = nullptr;
  std::string last_;
  int32_t buying_ = -1;
  int32_t buyingCost_ = 0;
  int32_t buyingFrom_ = 0;
  // The first write error; nothing more is written after it.
  std::string writeError_;
};
