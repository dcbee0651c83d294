// The counters a task can watch; their names are also the store keys of the counters.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"

enum class TaskType : int32_t {
  Nothing = 0,
  SignInDay = 1,
  GradeNum = 2,
  BestScore = 3,
  GameTimes = 4,
  ReliveTimes = 5,
};

template <>
struct EnumTraits<TaskType> {
  static constexpr std::string_view typeName = "TaskType";
  static constexpr std::array<EnumEntry<TaskType>, 6> entries{{
      {TaskType::Nothing, "Nothing"},
      {TaskType::SignInDay, "SignInDay"},
      {TaskType::GradeNum, "GradeNum"},
      {TaskType::BestScore, "BestScore"},
      {TaskType::GameTimes, "GameTimes"},
      {TaskType::ReliveTimes, "ReliveTimes"},
  }};
};
