// Gold owed for coins that had not landed when the game stopped: paid once by the player's start-up,
// an amount outside its range brought into it with one line, and nothing owed touching nothing.
#include "game/economy/OwedGold.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "game/data/LocalSave.h"
#include "game/economy/BusRecorder.h"
#include "tests/game/gameplay/PlayerFixture.h"

namespace player_test {
namespace {

struct OwedCase {
  const char* name;
  int32_t saved;  // under "OwedGold" at the stop; 0: the key was never written
  int32_t paid;
  bool logged;
};

class OwedGoldStartUp : public PlayerTest, public ::testing::WithParamInterface<OwedCase> {};

TEST_P(OwedGoldStartUp, TheStartUpPaysWhatIsOwedOnceAndClearsIt) {
  const OwedCase c = GetParam();
  LocalSave::SetInt("Gold", 50);
  if (c.saved != 0) LocalSave::SetInt("OwedGold", c.saved);
  engine::LogCapture log;
  testing_support::BusRecorder bus({SendType::GoldChange});
  StartGame();
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 50 + c.paid);
  EXPECT_EQ(LocalSave::GetInt("Gold", 0), 50 + c.paid);
  EXPECT_EQ(LocalSave::GetInt("OwedGold", 0), 0);
  EXPECT_EQ(LocalSave::HasKey("OwedGold"), c.saved != 0) << "nothing owed writes nothing";
  EXPECT_EQ(bus.received().size(), c.paid != 0 ? 1u : 0u);
  int lines = 0;
  for (const engine::LogEntry& e : log.entries()) lines += e.text.find("OwedGold") != std::string::npos;
  EXPECT_EQ(lines, c.logged ? 1 : 0);
  if (c.logged) {
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "OwedGold holds " + std::to_string(c.saved) + ", outside 0..1000000; " +
                                                     std::to_string(c.paid) + " is paid"));
  }
  OwedGold::PayAll();
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 50 + c.paid) << "once";
}

INSTANTIATE_TEST_SUITE_P(Saved, OwedGoldStartUp,
                         ::testing::Values(OwedCase{"Nothing", 0, 0, false}, OwedCase{"Coins", 105, 105, false},
                                           OwedCase{"Negative", -5, 0, true},
                                           OwedCase{"Huge", 2147483647, 1000000, true}),
                         [](const ::testing::TestParamInfo<OwedCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace player_test
