// The gold the counters show while coins fly: held back while the save has it and its coins fly, shown
// early when coins land before the save gets it, and the saved gold again once every coin is in.
#include "game/economy/ShownGold.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/economy/CurrencyMgr.h"

namespace {

// One step of a payout: coins landing, the save crediting, or gold spent meanwhile.
struct Step {
  enum Kind { Land, Credit, Spend } kind;
  int32_t gold;
  int32_t shown;  // what the counters show after it
};

struct ShownCase {
  const char* name;
  int32_t saved;  // before the flight
  int32_t gold;
  bool credited;  // the save holds the gold as the coins set off
  std::vector<Step> steps;
};

class ShownGoldCases : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownGoldCases, TheCountersShowWhatHasLandedAndEndOnTheSavedGold) {
  const ShownCase& c = GetParam();
  CurrencyMgr& gold = CurrencyMgr::Instance();
  ShownGold& shown = ShownGold::Instance();
  gold.SetGold(c.saved);
  ShownGold::Handle flight = shown.Start(c.gold, c.credited);
  if (c.credited) gold.AddGold(c.gold);
  EXPECT_EQ(shown.Value(), c.saved) << "nothing has landed yet";
  for (const Step& s : c.steps) {
    if (s.kind == Step::Land) shown.Land(flight, s.gold);
    if (s.kind == Step::Credit) {
      shown.Credit(flight);
      gold.AddGold(c.gold);
    }
    if (s.kind == Step::Spend) gold.SpendGold(s.gold);
    EXPECT_EQ(shown.Value(), s.shown);
  }
  EXPECT_FALSE(shown.Flying()) << "a flight landed and credited is forgotten";
  EXPECT_EQ(shown.Value(), gold.Gold());
}

INSTANTIATE_TEST_SUITE_P(
    Payouts, ShownGoldCases,
    ::testing::Values(
        ShownCase{"SavedFirstCountsUpCoinByCoin", 40, 100, true, {{Step::Land, 20, 60}, {Step::Land, 80, 140}}},
        ShownCase{"LandedFirstShowsItUntilTheSaveHasIt", 40, 5, false, {{Step::Land, 5, 45}, {Step::Credit, 0, 45}}},
        ShownCase{"CreditedMidwayChangesNothingShown",
                  0,
                  100,
                  false,
                  {{Step::Land, 30, 30}, {Step::Credit, 0, 30}, {Step::Land, 70, 100}}},
        ShownCase{"SpentWhileFlyingComesOffAtOnce", 300, 100, true, {{Step::Spend, 250, 50}, {Step::Land, 100, 150}}},
        ShownCase{"MoreLandingThanCarriedBringsOnlyTheFlight", 0, 10, true, {{Step::Land, 25, 10}}},
        ShownCase{
            "SpendingAllWhileFlyingNeverShowsBelowZero", 0, 100, true, {{Step::Spend, 100, 0}, {Step::Land, 100, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShownGold, AFlightOfNoGoldChangesNothingShown) {
  CurrencyMgr::Instance().SetGold(70);
  ShownGold::Handle none = ShownGold::Instance().Start(0, false);
  EXPECT_EQ(none, nullptr);
  ShownGold::Instance().Land(none, 5);
  ShownGold::Instance().Credit(none);
  EXPECT_FALSE(ShownGold::Instance().Flying());
  EXPECT_EQ(ShownGold::Instance().Value(), 70);
}

}  // namespace
