// Coarse state of play.
#pragma once

#include <cstdint>

enum class BattleState : int32_t {
  Wait = 0,
  Game = 1,
  Pause = 2,
  WaitRevive = 3,
  GameOver = 4,
};
