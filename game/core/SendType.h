// Every message type of the bus.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"

// Numbers the messages that Send carries and pairs each with a text through EnumTraits. The type
// alone doesn't fix the arguments: sender and handler must agree on their order and types, because
// MsgArg throws on a mismatch. TimeMgr's handler, for example, expects a float at index 0 of
// TimeUpdate.
enum class SendType : int32_t {
  TimeUpdate = 1,
  LoadingProgress = 2,
  SignChane = 3,
  GradeChange = 4,
  ExpChange = 5,
  GoldChange = 6,
  ScoreChange = 7,
  RoleChange = 8,
  SignDayChange = 9,
  TryUnLockItem = 10,
  UnLockItemSuccess = 11,
  UseItemChange = 12,
  TaskComplete = 13,
  TaskValueChange = 14,
  PointerDown = 15,
  Drag = 16,
  PointerUp = 17,
  DataChange = 18,
};

template <>
struct EnumTraits<SendType> {
  static constexpr std::string_view typeName = "SendType";
  // Values start at 1, so an entry's index is its value minus 1: Drag, 16, sits at index 15. A new
  // type needs a larger size as well.
  static constexpr std::array<EnumEntry<SendType>, 18> entries{{
      {SendType::TimeUpdate, "TimeUpdate"},
      {SendType::LoadingProgress, "LoadingProgress"},
      {SendType::SignChane, "SignChane"},
      {SendType::GradeChange, "GradeChange"},
      {SendType::ExpChange, "ExpChange"},
      {SendType::GoldChange, "GoldChange"},
      {SendType::ScoreChange, "ScoreChange"},
      {SendType::RoleChange, "RoleChange"},
      {SendType::SignDayChange, "SignDayChange"},
      {SendType::TryUnLockItem, "TryUnLockItem"},
      {SendType::UnLockItemSuccess, "UnLockItemSuccess"},
      {SendType::UseItemChange, "UseItemChange"},
      {SendType::TaskComplete, "TaskComplete"},
      {SendType::TaskValueChange, "TaskValueChange"},
      {SendType::PointerDown, "PointerDown"},
      {SendType::Drag, "Drag"},
      {SendType::PointerUp, "PointerUp"},
      {SendType::DataChange, "DataChange"},
  }};
};
