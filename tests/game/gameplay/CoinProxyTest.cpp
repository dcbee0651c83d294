// Coins from where the gold was won to the gold counter: straight for one, a burst first for several.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "game/gameplay/CoinProxy.h"
#include "tests/game/ui/PlayScreenFixture.h"

namespace {

// Coins are launched through the window's CreateCoinEffect and then observed from outside, as
// active children of the window that carry a CoinProxy. A single coin goes straight to the
// counter, while several first spread to their own flyPos and converge from there. Time moves only
// when a test asks for it, so positions can be read at launch, in mid-flight and after landing. A
// landed coin is inactive and drops out of the list, which is how the tests recognise the end of a
// flight.
class CoinFlight : public testing_support::PlayScreenTest {
 protected:
  std::vector<CoinProxy*> Flying() {
    std::vector<CoinProxy*> out;
    for (int i = 0; i < window_->transform().childCount(); ++i) {
      engine::SceneObject& child = window_->transform().GetChild(i)->gameObject();
      auto* coin = child.GetComponent<CoinProxy>();
      if (coin && child.activeSelf()) out.push_back(coin);
    }
    return out;
  }
  glm::vec2 Target() { return glm::vec2(window_->imgCoin->transform().position()); }
};

// Fire coins and reward coins both give their start in screen pixels, and the coin starts there.
TEST_F(CoinFlight, EachCoinStartsAtTheScreenPointItWasGiven) {
  for (glm::vec2 start : {glm::vec2(100, 300), glm::vec2(900, 1500), glm::vec2(540, 960)}) {
    window_->CreateCoinEffect({start.x, start.y, 0.0f}, 1);
    std::vector<CoinProxy*> coins = Flying();
    // No time passes between the rounds, so the coins of earlier rounds are still in the list. The
    // one just launched is expected last among the window's children, hence back() below.
    ASSERT_FALSE(coins.empty());
    EXPECT_NEAR(coins.back()->transform().position().x, start.x, 1e-3f);
    EXPECT_NEAR(coins.back()->transform().position().y, start.y, 1e-3f);
  }
}

TEST_F(CoinFlight, OneCoinFliesStraightToTheCounterInItsTime) {
  const glm::vec2 start{800, 500};
  window_->CreateCoinEffect({start.x, start.y, 0.0f}, 1);
  ASSERT_EQ(Flying().size(), 1u);
  CoinProxy* coin = Flying()[0];
  const glm::vec2 line = glm::normalize(Target() - start);
  for (int i = 0; i < 5; ++i) {
    Seconds(0.15f);
    const glm::vec2 at = glm::vec2(coin->transform().position()) - start;
    // The cross product with a unit vector is the sideways distance from the line in pixels. It
    // stays near 0 however far along the coin is, so easing in the flight does not disturb the
    // check.
    EXPECT_NEAR(at.x * line.y - at.y * line.x, 0.0f, 0.5f) << "on the straight line to the counter";
  }
  // The loop has used 5 * 0.15 = 0.75 s, so this brings the total to 1.1 s: past the landing, yet
  // early enough to catch the counter still enlarged.
  Seconds(0.35f);
  EXPECT_TRUE(Flying().empty()) << "landed after its 1 s and went back to the pool";
  EXPECT_GT(window_->imgCoin->transform().localScale().x, 1.0f) << "the counter pulses as it lands";
  Seconds(0.3f);
  EXPECT_NEAR(window_->imgCoin->transform().localScale().x, 1.0f, 1e-3f);
}

TEST_F(CoinFlight, SeveralCoinsBurstApartBeforeTheyConverge) {
  // The directions are random, and a fixed seed gives the same ones in each run.
  engine::Random::Seed(7);
  const glm::vec3 start{540, 900, 0};
  window_->CreateCoinEffect(start, 6);
  std::vector<CoinProxy*> coins = Flying();
  ASSERT_EQ(coins.size(), 6u);
  // The scatter distance is given in the window's own units, while flyPos is in screen pixels, so
  // the window's scale converts between them.
  const float scale = window_->transform().lossyScale().x;
  std::set<std::pair<int, int>> spots;
  for (CoinProxy* coin : coins) {
    EXPECT_NEAR(glm::length(glm::vec2(coin->flyPos - start)), CoinProxy::kScatterUnits * scale, 0.01f);
    spots.insert({int(coin->flyPos.x), int(coin->flyPos.y)});
  }
  // Spots are compared as whole pixels, and asking for four different ones out of six leaves room
  // for two directions that happen to coincide.
  EXPECT_GT(spots.size(), 3u) << "each coin picks its own direction";
  Seconds(0.5f);
  for (CoinProxy* coin : coins) {
    EXPECT_NEAR(glm::length(glm::vec2(coin->transform().position() - coin->flyPos)), 0.0f, 2.0f) << "burst takes 0.5 s";
  }
  // The burst's 0.5 s plus a 1 s flight ends at 1.5 s, and the total here is 1.55 s.
  Seconds(1.05f);
  EXPECT_TRUE(Flying().empty());
}

TEST_F(CoinFlight, NoCoinsForNothing) {
  window_->CreateCoinEffect({500, 500, 0}, 0);
  window_->CreateCoinEffect({500, 500, 0}, -3);
  EXPECT_TRUE(Flying().empty());
}

TEST_F(CoinFlight, CoinsComeFromThePoolAndGoBackToIt) {
  window_->CreateCoinEffect({500, 500, 0}, 3);
  std::set<engine::SceneObject*> first;
  for (CoinProxy* c : Flying()) first.insert(&c->gameObject());
  // Longer than a burst and flight together, so the three coins are back in the pool before the
  // next three are requested.
  Seconds(2.0f);
  window_->CreateCoinEffect({500, 500, 0}, 3);
  for (CoinProxy* c : Flying()) EXPECT_TRUE(first.count(&c->gameObject())) << "reused, not made again";
  EXPECT_EQ(Flying()[0]->gameObject().name(), "Coin(Clone)");
}

}  // namespace
