// One day of the daily sign-in: its row of the sign table and whether it can be claimed.
#include "game/meta/SignInfo.h"

#include "game/meta/SignMgr.h"

SignInfo::SignInfo(const RefSign& _refSign) : refSign(_refSign) { Refresh(); }

void SignInfo::Refresh() {
  const SignMgr& mgr = SignMgr::Instance();
  const int32_t day = refSign.Day;
  const int32_t claimed = mgr.SignDay();
  if (day <= claimed) {
    signState = SignState::Signed;
  } else if (day == claimed + 1 && mgr.dayInterval >= 1) {
    signState = SignState::CanSign;
  } else {
    signState = SignState::SignLock;
  }
}
