// The routine host: every resumable routine of the game runs on it and survives scene loads.
#pragma once

#include <string>

#include "engine/core/Routine.h"
#include "game/core/ComponentSingleton.h"

class CoDelegator : public ComponentSingleton<CoDelegator> {
 public:
  // Wherever the host ends up, its routines run for the life of the process, across scene loads.
  void Awake() override;
  // Starts `routine` on the host; an empty routine is refused with an error.
  static engine::RoutineHandle Coroutine(engine::Routine routine, std::string name = {});
  static void StopCoroutineEx(engine::RoutineHandle handle);
  static void StopCoroutineEx(const std::string& name);
};
