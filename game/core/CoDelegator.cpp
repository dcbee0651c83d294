// Routine host.
#include "game/core/CoDelegator.h"

// Gives routines one lasting host: the base Awake first marks a second copy for destruction, so
// only the surviving object is kept alive, and the static calls start and stop routines on that
// shared instance.
void CoDelegator::Awake() {
  ComponentSingleton<CoDelegator>::Awake();
  if (!gameObject().isDestroyPending()) engine::World::Get().KeepAlive(gameObject());
}

engine::RoutineHandle CoDelegator::Coroutine(engine::Routine routine, std::string name) {
  // Instance creates the host when there is none, even if the routine is then refused.
  CoDelegator* host = Instance();
  if (!routine.valid()) {
    engine::Log::Error("CoDelegator.Coroutine: routine is null");
    return {};
  }
  return engine::Routines::Start(std::move(routine), host, std::move(name));
}

void CoDelegator::StopCoroutineEx(engine::RoutineHandle handle) { engine::Routines::Stop(handle); }

void CoDelegator::StopCoroutineEx(const std::string& name) { engine::Routines::StopNamed(Instance(), name); }
