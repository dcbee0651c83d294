// The message bus: registration order and uniqueness, snapshot dispatch, handler identity and failing handlers.
#include "game/core/BaseSend.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/Send.h"
#include "game/meta/TaskType.h"

namespace {

using Calls = std::vector<std::string>;

// A bus of its own per test, so no test sees another's handlers.
class TestBus : public BaseSend<SendType, TestBus> {};

// A receiver that notes its calls and can be told what to do during one.
struct Listener {
  std::string name;
  Calls* calls;
  std::function<void(const MsgArgs&)> during;

  void OnMsg(const MsgArgs& args) {
    calls->push_back(name);
    if (during) during(args);
  }
  void OnOther(const MsgArgs&) { calls->push_back(name + ".other"); }
  BroadcastCallBack Handler() { return BroadcastCallBack::Bind(this, &Listener::OnMsg); }
};

class BusTest : public ::testing::Test {
 protected:
  TestBus bus;
  Calls calls;
  Listener a{"A", &calls}, b{"B", &calls}, c{"C", &calls};

  void Dispatch(SendType type = SendType::DataChange) { bus.BaseSendMsg(type, {}); }
};

TEST_F(BusTest, HandlersRunOnceEachInRegistrationOrderAndASecondRegistrationIsIgnored) {
  bus.BaseRegisterMsg(SendType::DataChange, a.Handler());
  bus.BaseRegisterMsg(SendType::DataChange, b.Handler());
  bus.BaseRegisterMsg(SendType::DataChange, a.Handler());
  Dispatch();
  EXPECT_EQ(calls, (Calls{"A", "B"}));
  EXPECT_EQ(bus.HandlerCount(SendType::DataChange), 2u);

  calls.clear();
  Dispatch(SendType::GoldChange);  // nobody ever registered: nothing happens
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(bus.HasList(SendType::GoldChange));
}

TEST_F(BusTest, UnregisteringTheOnlyHandlerLeavesAnEmptyList) {
  bus.BaseRegisterMsg(SendType::GoldChange, a.Handler());
  bus.BaseUnregisterMsg(SendType::GoldChange, a.Handler());
  bus.BaseUnregisterMsg(SendType::GoldChange, a.Handler());  // not registered any more: no error
  bus.BaseUnregisterMsg(SendType::ScoreChange, a.Handler());  // a type without a list: no error
  EXPECT_NO_THROW(Dispatch(SendType::GoldChange));
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(bus.HasList(SendType::GoldChange));
  EXPECT_EQ(bus.HandlerCount(SendType::GoldChange), 0u);
  EXPECT_FALSE(bus.HasList(SendType::ScoreChange));
}

TEST_F(BusTest, DispatchRunsOverASnapshotOfTheList) {
  // A unregisters itself, B registers C and unregisters D: all of that shows from the next message on.
  Listener d{"D", &calls};
  a.during = [&](const MsgArgs&) { bus.BaseUnregisterMsg(SendType::DataChange, a.Handler()); };
  b.during = [&](const MsgArgs&) {
    bus.BaseRegisterMsg(SendType::DataChange, c.Handler());
    bus.BaseUnregisterMsg(SendType::DataChange, d.Handler());
  };
  for (Listener* l : {&a, &b, &d}) bus.BaseRegisterMsg(SendType::DataChange, l->Handler());
  Dispatch();
  EXPECT_EQ(calls, (Calls{"A", "B", "D"}));
  calls.clear();
  Dispatch();
  EXPECT_EQ(calls, (Calls{"B", "C"}));
}

TEST_F(BusTest, ANestedSendCompletesBeforeTheOuterDispatchGoesOn) {
  a.during = [&](const MsgArgs&) { bus.BaseSendMsg(SendType::GoldChange, {}); };
  bus.BaseRegisterMsg(SendType::DataChange, a.Handler());
  bus.BaseRegisterMsg(SendType::DataChange, b.Handler());
  bus.BaseRegisterMsg(SendType::GoldChange, c.Handler());
  Dispatch();
  EXPECT_EQ(calls, (Calls{"A", "C", "B"}));
}

TEST_F(BusTest, HandlersAreEqualByReceiverAndMethod) {
  Listener twin{"A", &calls};  // same class and name, another receiver
  bus.BaseRegisterMsg(SendType::DataChange, a.Handler());
  bus.BaseRegisterMsg(SendType::DataChange, twin.Handler());
  bus.BaseRegisterMsg(SendType::DataChange, BroadcastCallBack::Bind(&a, &Listener::OnOther));
  EXPECT_EQ(bus.HandlerCount(SendType::DataChange), 3u);
  Dispatch();
  EXPECT_EQ(calls, (Calls{"A", "A", "A.other"}));

  // A freshly bound callback for the same pair removes the registered one.
  bus.BaseUnregisterMsg(SendType::DataChange, BroadcastCallBack::Bind(&a, &Listener::OnMsg));
  calls.clear();
  Dispatch();
  EXPECT_EQ(calls, (Calls{"A", "A.other"}));
  EXPECT_TRUE(a.Handler() == a.Handler());
  EXPECT_FALSE(a.Handler() == twin.Handler());
}

TEST_F(BusTest, AThrowingHandlerStopsTheDispatchAndReachesTheSender) {
  b.during = [](const MsgArgs& args) { (void)MsgArg<float>(args, 0); };  // expects a float, is given an int
  for (Listener* l : {&a, &b, &c}) bus.BaseRegisterMsg(SendType::GoldChange, l->Handler());
  EXPECT_THROW(bus.BaseSendMsg(SendType::GoldChange, {int32_t{5}, int32_t{105}}), std::invalid_argument);
  EXPECT_EQ(calls, (Calls{"A", "B"}));

  calls.clear();
  b.during = [](const MsgArgs& args) { (void)MsgArg<int32_t>(args, 2); };
  EXPECT_THROW(bus.BaseSendMsg(SendType::GoldChange, {int32_t{5}}), std::out_of_range);
  EXPECT_EQ(calls, (Calls{"A", "B"}));

  // The bus is unharmed.
  calls.clear();
  b.during = nullptr;
  bus.BaseSendMsg(SendType::GoldChange, {int32_t{5}});
  EXPECT_EQ(calls, (Calls{"A", "B", "C"}));
}

TEST_F(BusTest, EveryHandlerSeesTheSameArguments) {
  std::vector<const MsgArgs*> seen;
  a.during = b.during = [&](const MsgArgs& args) {
    seen.push_back(&args);
    EXPECT_EQ(MsgArg<int32_t>(args, 0), -20);
    EXPECT_EQ(MsgArg<TaskType>(args, 1), TaskType::BestScore);
    EXPECT_FLOAT_EQ(MsgArg<float>(args, 2), 0.5f);
  };
  bus.BaseRegisterMsg(SendType::TaskValueChange, a.Handler());
  bus.BaseRegisterMsg(SendType::TaskValueChange, b.Handler());
  const MsgArgs args{int32_t{-20}, TaskType::BestScore, 0.5f};
  bus.BaseSendMsg(SendType::TaskValueChange, args);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], &args);
  EXPECT_EQ(seen[1], &args);
}

TEST(Send, TheGameBusForwardsToItsOneInstance) {
  Calls calls;
  Listener l{"L", &calls};
  Send::RegisterMsg(SendType::UseItemChange, l.Handler());
  Send::SendMsg(SendType::UseItemChange, {int32_t{3}});
  Send::UnregisterMsg(SendType::UseItemChange, l.Handler());
  Send::SendMsg(SendType::UseItemChange, {int32_t{4}});
  EXPECT_EQ(calls, (Calls{"L"}));
  EXPECT_EQ(&Send::Instance(), &Send::Instance());
  EXPECT_EQ(Send::Instance().HandlerCount(SendType::UseItemChange), 0u);
}

}  // namespace
