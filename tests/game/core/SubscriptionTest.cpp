// Bus subscriptions held by their receiver: they leave the bus when they go, once, and a moved one
// leaves from its new holder only.
#include "game/core/Subscription.h"

#include <utility>

#include <gtest/gtest.h>

#include "game/core/Send.h"

namespace {

struct Receiver {
  int calls = 0;
  void On(const MsgArgs&) { ++calls; }
  BroadcastCallBack Handler() { return BroadcastCallBack::Bind(this, &Receiver::On); }
};

constexpr SendType kType = SendType::SignDayChange;

class SubscriptionTest : public ::testing::Test {
 protected:
  void SetUp() override { before_ = Send::Instance().HandlerCount(kType); }
  void TearDown() override { EXPECT_EQ(Send::Instance().HandlerCount(kType), before_) << "a handler was left on the bus"; }
  static size_t Count() { return Send::Instance().HandlerCount(kType); }
  size_t before_ = 0;
  Receiver r;
};

TEST_F(SubscriptionTest, HeardWhileHeldAndGoneWithItsHolder) {
  {
    Subscription s(kType, r.Handler());
    EXPECT_TRUE(s.Active());
    Send::SendMsg(kType);
    EXPECT_EQ(r.calls, 1);
  }
  Send::SendMsg(kType);
  EXPECT_EQ(r.calls, 1) << "heard after its subscription went";
}

TEST_F(SubscriptionTest, AMovedSubscriptionLeavesOnceFromItsNewHolder) {
  Subscription moved;
  {
    Subscription first(kType, r.Handler());
    moved = std::move(first);
    EXPECT_FALSE(first.Active());  // NOLINT(bugprone-use-after-move): a moved-from subscription is empty
  }
  Send::SendMsg(kType);
  EXPECT_EQ(r.calls, 1) << "the moved-from subscription took the handler with it";
  Subscription taken(std::move(moved));
  moved.Reset();  // an empty one leaves nothing
  Send::SendMsg(kType);
  EXPECT_EQ(r.calls, 2);
  taken.Reset();
  taken.Reset();
  EXPECT_EQ(Count(), before_);
}

TEST_F(SubscriptionTest, AListHoldsEachPairOnceAndClearLeavesWithAll) {
  Receiver other;
  Subscriptions list;
  list.Add(kType, r.Handler());
  list.Add(kType, other.Handler());
  list.Add(kType, r.Handler());  // held already: neither a second call nor a second place
  EXPECT_EQ(Count(), before_ + 2);
  Send::SendMsg(kType);
  EXPECT_EQ(r.calls, 1);
  EXPECT_EQ(other.calls, 1);
  list.Clear();
  EXPECT_TRUE(list.Empty());
  Send::SendMsg(kType);
  EXPECT_EQ(r.calls + other.calls, 2);
}

}  // namespace
