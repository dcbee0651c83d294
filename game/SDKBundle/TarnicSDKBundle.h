// The analytics bundle's component on the start scene's root: checks its set-up and brings analytics up.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/SDKBundle/TarnicLog.h"

class TarnicSDKBundle : public engine::Component {
 public:
  // Throws when the object is not a root or the settings resource is missing (the engine logs it
  // and the game goes on); a second bundle removes its own object.
  void Awake() override;
  // Coming back from a pause raises the manager's resume event.
  void OnApplicationPause(bool pause) override;

  static TarnicSDKBundle* Instance() { return instance_.Get(); }

  // Authored: how much the bundle logs.
  TarnicLog::Level logLevel = TarnicLog::Level::DEBUG;

 private:
  static inline engine::Ref<TarnicSDKBundle> instance_;
};
