// The daily sign-in: claimed days, the date of the last claim and the days of the sign table.
#include "game/meta/SignMgr.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Culture.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "game/core/Send.h"
#include "game/data/LocalSave.h"
#include "game/economy/CurrencyMgr.h"
#include "game/meta/TaskType.h"

namespace {

engine::DateTime Today() { return engine::Clock::Now().Date(); }

}  // namespace

void SignMgr::Init() {
  // Said once here; every later read brings the count into range silently.
  LocalSave::GetIntInRange(EnumName(TaskType::SignInDay), 0, 0, kMaxSignDay);
  ComputeDayInterval();
  InitList();
}

void SignMgr::InitList() {
  signInfoList.clear();
  for (const auto& [day, ref] : RefSign::cacheMap) signInfoList.push_back(std::make_unique<SignInfo>(ref));
}

void SignMgr::RefreshList() {
  ComputeDayInterval();
  for (const auto& info : signInfoList) info->Refresh();
}

bool SignMgr::HasCanSign() {
  RefreshList();
  for (const auto& info : signInfoList) {
    if (info->signState == SignState::CanSign) return true;
  }
  return false;
}

SignInfo* SignMgr::GetSignInfo(int32_t day) const {
  for (const auto& info : signInfoList) {
    if (info->refSign.Day == day) return info.get();
  }
  return nullptr;
}

void SignMgr::TrySign(int32_t day) {
  SignInfo* info = GetSignInfo(day);
  if (info == nullptr) {
    engine::Log::Error("signInfo is null:" + std::to_string(day));
    return;
  }
  if (info->signState != SignState::CanSign) return;
  // The count, what it completes (tasks and the outfits they unlock), the date and the gold reach the
  // save together: a stop between them would lose the day's gold, or offer the next day at once.
  LocalSave::Group claim;
  SetSignDay(SignDay() + 1);
  SetLastSignedTime(engine::Culture::FormatDateTime(Today()));
  ComputeDayInterval();
  // Only the claimed day: the next one stays SignLock, as the day distance is now 0.
  info->Refresh();
  // Every reward is paid as gold, whatever its kind.
  CurrencyMgr::Instance().AddGold(info->refSign.RewardNum);
}

int32_t SignMgr::SignDay() const { return std::clamp(LocalSave::GetInt(TaskType::SignInDay, 0), 0, kMaxSignDay); }

void SignMgr::SetSignDay(int32_t value) {
  LocalSave::SetInt(TaskType::SignInDay, value);
  Send::SendMsg(SendType::TaskValueChange, {TaskType::SignInDay});
  Send::SendMsg(SendType::SignDayChange, {LocalSave::GetInt(TaskType::SignInDay, 0)});
}

std::string SignMgr::LastSignedTime() const {
  return LocalSave::GetString(LAST_SIGNED_TIME, engine::Culture::FormatDateTime(Today().AddDays(-1)));
}

void SignMgr::SetLastSignedTime(const std::string& value) { LocalSave::SetString(LAST_SIGNED_TIME, value); }

void SignMgr::ComputeDayInterval() {
  const std::string text = LastSignedTime();
  const engine::DateTime today = Today();
  engine::DateTime last;
  const bool isDate = engine::Culture::TryParseDateTime(text, last);
  if (isDate) {
    dayInterval = engine::DateTime::WholeDaysBetween(last, today);
    // A day ahead is a trip across time zones and waits; more is a claim made under a clock set ahead.
    if (dayInterval >= -kDaysAheadKept) {
      badDateLogged_ = false;
      return;
    }
  }
  // A damaged date, or one far ahead, must not lock the player out: treat it as never signed, so the
  // next day in sequence can be claimed; the count of claimed days is kept. Said once, not at every
  // look at the badge.
  if (!badDateLogged_) {
    badDateLogged_ = true;
    const std::string shown = std::string(LAST_SIGNED_TIME) + " holds \"" + engine::Log::Excerpt(text) + "\", ";
    engine::Log::Error(isDate ? shown + "more than a day after today (" + engine::Culture::FormatDateTime(today) +
                                    "); the next day can be claimed"
                              : shown + "which is not a date; the next day can be claimed");
  }
  dayInterval = 1;
}
