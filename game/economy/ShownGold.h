// The gold the counters show while coins fly: the saved gold, less what the save already holds and
// its coins have not brought yet, plus what coins brought before the save got it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/core/Singleton.h"

class ShownGold : public Singleton<ShownGold> {
 public:
  struct Flight {
    int32_t gold = 0;
    int32_t landed = 0;
    bool credited = false;
  };
  using Handle = std::shared_ptr<Flight>;

  // `gold` sets off toward the counters; `credited`: the save holds it already. A gold of 0 or less
  // flies for the look alone and changes nothing shown (a null handle).
  Handle Start(int32_t gold, bool credited);
  // Part of a flight's gold reached a counter (a landing never brings more than the flight carries).
  void Land(const Handle& flight, int32_t gold);
  // The save got a flight's gold.
  void Credit(const Handle& flight);
  // What the counters show now: never below 0, and equal to the saved gold once nothing flies.
  int32_t Value() const;
  bool Flying() const { return !flights_.empty(); }

 private:
  friend class Singleton<ShownGold>;
  ShownGold() = default;
  void Forget(const Handle& flight);

  std::vector<Handle> flights_;
};
