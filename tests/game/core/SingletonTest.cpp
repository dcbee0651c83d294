// Managers started over in place: first values back, the same address, their bus handlers gone.
#include "game/core/Singleton.h"

#include <gtest/gtest.h>

#include "game/core/Send.h"
#include "game/gameplay/PlayerMgr.h"

// Dirties two fields and registers a handler on the manager, then renews it: the reference must
// still point to the same object, with its fields back at their first values.
TEST(SingletonTest, RenewStartsAManagerOverInPlaceAndItsHandlersLeave) {
  PlayerMgr& before = PlayerMgr::Instance();
  // Others may already hold handlers, so the checks count from this number.
  const size_t handlers = Send::Instance().HandlerCount(SendType::PointerDown);
  before.curWater = 2.0f;
  before.isElevatorMove = true;
  before.InitMsg();
  ASSERT_EQ(Send::Instance().HandlerCount(SendType::PointerDown), handlers + 1);

  PlayerMgr::Renew();
  EXPECT_EQ(&PlayerMgr::Instance(), &before) << "a reference taken before still names the manager";
  EXPECT_FLOAT_EQ(PlayerMgr::Instance().curWater, 10.0f);
  EXPECT_FALSE(PlayerMgr::Instance().isElevatorMove);
  EXPECT_EQ(Send::Instance().HandlerCount(SendType::PointerDown), handlers) << "the old manager's handler stayed";
}
