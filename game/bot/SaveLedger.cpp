// The ledger: one line of state per change, and the check of a restarted run against the last one.
#include "game/bot/SaveLedger.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/SceneObject.h"
#include "game/data/LocalSave.h"
#include "game/data/SaveKeys.h"
#include "game/economy/CurrencyMgr.h"
#include "game/gameplay/FireProxy.h"
#include "game/gameplay/Human.h"
#include "game/gameplay/LevelMgr.h"
#include "game/gameplay/Target.h"

namespace {

bool IsKind(int32_t kind) { return kind >= 0 && static_cast<size_t>(kind) < kUpgradeKindCount; }

bool ParseInt(const std::string& text, int32_t& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc{} && end == text.data() + text.size();
}

}  // namespace

SaveLedger::~SaveLedger() {
  if (file_) std::fclose(file_);
}

std::string SaveLedger::Snapshot::Format() const {
  std::string fires, people;
  for (int32_t f : firesOut) fires += (fires.empty() ? "" : ",") + std::to_string(f);
  for (const std::string& p : peopleOut) people += (people.empty() ? "" : ",") + p;
  return fmt::format("level {} gold {} upgrades {} buying {} {} fires {} people {}", level, gold, fmt::join(upgrades, ","),
                     buying, buyingCost, fires.empty() ? "-" : fires, people.empty() ? "-" : people);
}

std::optional<SaveLedger::Snapshot> SaveLedger::Snapshot::Parse(const std::string& line) {
  std::istringstream in(line);
  Snapshot s;
  std::string w, ups, fires, people;
  if (!(in >> w >> s.level) || w != "level") return std::nullopt;
  if (!(in >> w >> s.gold) || w != "gold") return std::nullopt;
  if (!(in >> w >> ups) || w != "upgrades") return std::nullopt;
  if (!(in >> w >> s.buying >> s.buyingCost) || w != "buying") return std::nullopt;
  if (!(in >> w >> fires) || w != "fires") return std::nullopt;
  if (!(in >> w >> people) || w != "people") return std::nullopt;
  // A comma-separated list, "-" when empty; false when `add` refuses a part.
  auto split = [](const std::string& text, auto add) {
    if (text == "-") return true;
    std::istringstream parts(text);
    std::string part;
    while (std::getline(parts, part, ',')) {
      if (!add(part)) return false;
    }
    return true;
  };
  size_t upgrades = 0;
  const bool read = split(ups, [&](const std::string& p) {
    return upgrades < std::size(s.upgrades) && ParseInt(p, s.upgrades[upgrades++]);
  }) && upgrades == std::size(s.upgrades) && split(fires, [&](const std::string& p) {
    int32_t id = 0;
    if (!ParseInt(p, id)) return false;
    s.firesOut.insert(id);
    return true;
  }) && split(people, [&](const std::string& p) {
    s.peopleOut.insert(p);
    return true;
  });
  if (!read) return std::nullopt;
  return s;
}

SaveLedger::Snapshot SaveLedger::Now() {
  Snapshot s;
  LevelMgr& level = LevelMgr::Instance();
  s.level = level.Level();
  s.gold = CurrencyMgr::Instance().Gold();
  for (const UpgradeKind& kind : kUpgradeKinds) s.upgrades[static_cast<size_t>(kind.type)] = UpgradeLevelOf(kind.type);
  // Fires and people as the save has them: between a win and the next level's start the old level's
  // objects are still standing while the save already belongs to the next level.
  for (size_t id = 0; id < level.fireList.size(); ++id) {
    if (LocalSave::GetInt(SaveKeys::FIRE + std::to_string(id), 0) == 1) s.firesOut.insert(static_cast<int32_t>(id));
  }
  for (size_t r = 0; r < level.targetList.size(); ++r) {
    const Target* room = level.targetList[r].Get();
    if (!room) continue;
    for (size_t i = 0; i < room->humanList.size(); ++i) {
      const std::string key = fmt::format("{}_{}", r, i);
      if (LocalSave::GetInt(SaveKeys::HUMAN + key, 0) == 1) s.peopleOut.insert(key);
    }
  }
  return s;
}

std::string SaveLedger::CheckAgainstLast(const Snapshot& now) const {
  std::ifstream in(path_);
  std::string line, lastLine;
  while (std::getline(in, line)) {
    if (!line.empty()) lastLine = line;
  }
  if (lastLine.empty()) return {};
  const auto last = Snapshot::Parse(lastLine);
  if (!last) return "the ledger's last line cannot be read: " + lastLine;
  std::string broken;
  auto fail = [&](const std::string& what) { broken += (broken.empty() ? "" : "; ") + what; };
  if (now.level < last->level) fail(fmt::format("level went back from {} to {}", last->level, now.level));
  for (size_t k = 0; k < now.upgrades.size(); ++k) {
    // The elevator's reach is bought anew on every level: it goes back to 0 with a win.
    if (k == static_cast<size_t>(DataType::Elevator) && now.level != last->level) continue;
    if (now.upgrades[k] < last->upgrades[k]) fail(fmt::format("upgrade {} went back from {} to {}", k, last->upgrades[k], now.upgrades[k]));
  }
  int32_t floor = last->gold;
  // A purchase pressed just before the kill may have gone through: its price is the only gold it may take.
  if (IsKind(last->buying) && now.upgrades[last->buying] > last->upgrades[last->buying]) floor -= last->buyingCost;
  if (now.gold < floor) fail(fmt::format("gold fell from {} to {}", last->gold, now.gold));
  if (now.level == last->level) {
    for (int32_t f : last->firesOut) {
      if (!now.firesOut.count(f)) fail(fmt::format("fire {} burns again", f));
    }
    for (const std::string& p : last->peopleOut) {
      if (!now.peopleOut.count(p)) fail(fmt::format("person {} is back in the building", p));
    }
  }
  return broken;
}

std::string SaveLedger::NotALedger(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};  // no file yet
  // A ledger's line is short: its first kilobytes decide.
  std::string first(4096, '\0');
  in.read(first.data(), static_cast<std::streamsize>(first.size()));
  first.resize(static_cast<size_t>(in.gcount()));
  if (first.empty()) return {};
  const size_t end = first.find('\n');
  if (end != std::string::npos && Snapshot::Parse(first.substr(0, end))) return {};
  return path + " is not a ledger (its first line is not a state of the game), so nothing is added to it";
}

bool SaveLedger::Open() {
  if (!file_ && writeError_.empty()) {
    file_ = std::fopen(path_.c_str(), "ab");
    if (!file_) writeError_ = std::strerror(errno);
  }
  return file_ != nullptr;
}

bool SaveLedger::Close(std::string& error) {
  if (file_ && std::fclose(file_) != 0 && writeError_.empty()) writeError_ = std::strerror(errno);
  file_ = nullptr;
  if (writeError_.empty()) return true;
  error = path_ + " could not be written: " + writeError_;
  return false;
}

void SaveLedger::NoteBuying(int32_t kind, int32_t cost) {
  const Snapshot now = Now();
  buying_ = kind;
  buyingCost_ = cost;
  buyingFrom_ = IsKind(kind) ? now.upgrades[kind] : 0;
  Note(now);
}

void SaveLedger::Note(const Snapshot& now) {
  // The purchase went through: the line after it carries the lower gold as the new floor.
  if (buying_ >= 0 && now.upgrades[buying_] > buyingFrom_) buying_ = -1;
  Snapshot s = now;
  s.buying = buying_;
  s.buyingCost = buyingCost_;
  const std::string line = s.Format();
  if (line == last_ || !Open()) return;
  last_ = line;
  // Each line reaches the disk at once, so a killed run leaves the ledger up to its last change.
  if (std::fprintf(file_, "%s\n", line.c_str()) < 0 || std::fflush(file_) != 0) {
    writeError_ = std::strerror(errno);
    std::fclose(file_);
    file_ = nullptr;
  }
}
