// The coarse application state: which top-level window is shown.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"

// Numbers the states that GameStateMgr::SwitchState picks a window by and pairs each with its text
// for EnumName; a new state needs an enum value, an entry and a larger array size.
enum class GameState : int32_t {
  None = 0,
  Loading = 1,
  Main = 2,
  Battle = 3,
  GameOver = 4,
};

template <>
struct EnumTraits<GameState> {
  static constexpr std::string_view typeName = "GameState";
  static constexpr std::array<EnumEntry<GameState>, 5> entries{{
      {GameState::None, "None"},
      {GameState::Loading, "Loading"},
      {GameState::Main, "Main"},
      {GameState::Battle, "Battle"},
      {GameState::GameOver, "GameOver"},
  }};
};
