// The gold the counters show while coins fly.
#include "game/economy/ShownGold.h"

#include <algorithm>
#include <limits>

#include "game/economy/CurrencyMgr.h"

// Tracks coin flights so the counters can differ from the saved gold while coins move. Start lists
// a flight; Land and Credit then update it in either order, and whichever finds it both credited
// and fully landed drops it. Value corrects the saved gold by the flights still listed.
ShownGold::Handle ShownGold::Start(int32_t gold, bool credited) {
  if (gold <= 0) return nullptr;
  auto flight = std::make_shared<Flight>(Flight{gold, 0, credited});
  flights_.push_back(flight);
  return flight;
}

void ShownGold::Land(const Handle& flight, int32_t gold) {
  if (!flight || gold <= 0) return;
  flight->landed = std::min(flight->gold, flight->landed + gold);
  if (flight->credited && flight->landed == flight->gold) Forget(flight);
}

void ShownGold::Credit(const Handle& flight) {
  if (!flight || flight->credited) return;
  flight->credited = true;
  if (flight->landed == flight->gold) Forget(flight);
}

void ShownGold::Forget(const Handle& flight) { std::erase(flights_, flight); }

int32_t ShownGold::Value() const {
  int64_t shown = CurrencyMgr::Instance().Gold();
  // With 100 gold saved, a flight of 30 with 10 landed shows 80 if credited and 110 if not.
  for (const Handle& f : flights_) shown += f->credited ? -(f->gold - f->landed) : f->landed;
  return static_cast<int32_t>(std::clamp<int64_t>(shown, 0, std::numeric_limits<int32_t>::max()));
}
