// One day of the daily sign-in: its row of the sign table and whether it can be claimed.
#pragma once

#include "game/data/RefSign.h"
#include "game/meta/SignState.h"

class SignInfo {
 public:
  explicit SignInfo(const RefSign& _refSign);

  // Signed up to the count of claimed days; the next day is CanSign once the date has moved on
  // since the last claim; every later day is SignLock.
  void Refresh();

  RefSign refSign;
  SignState signState = SignState::SignLock;
};
