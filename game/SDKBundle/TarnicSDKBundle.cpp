// The analytics bundle's component on the start scene's root: checks its set-up and brings analytics up.
#include "game/SDKBundle/TarnicSDKBundle.h"

#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/SDKBundle/AnalyticsManager.h"
#include "game/SDKBundle/AttributionSdk.h"
#include "game/SDKBundle/SDKBundle.h"
#include "game/SDKBundle/SDKBundleSettings.h"

// Start-up order matters here: both checks come before the instance is claimed, so a bundle that
// throws never becomes Instance(), and a duplicate returns before it can change the log settings
// or start analytics a second time.
void TarnicSDKBundle::Awake() {
  if (transform().parent() != nullptr) throw std::runtime_error("TarnicSDKBundle prefab HAS to be at the ROOT level!");
  const SDKBundleSettings* settings = SDKBundle::Settings();
  if (settings == nullptr) throw std::runtime_error("Can't find TarnicSDKBundle Settings file.");
  if (TarnicSDKBundle* existing = instance_.Get(); existing != nullptr && existing != this) {
    engine::SceneObject::Destroy(&gameObject());
    return;
  }
  instance_ = this;
  engine::World::Get().KeepAlive(gameObject());
  // Logging starts out disabled, so it is switched on before the first ordinary line below, which
  // would otherwise be dropped.
  TarnicLog::SetLevel(logLevel);
  TarnicLog::SetEnabled(true);
  // An attribution component already on the object is kept rather than doubled.
  if (settings->attributionEnabled && gameObject().GetComponent<AttributionSdk>() == nullptr) {
    gameObject().AddComponent<AttributionSdk>();
  }
  TarnicLog::Log("TarnicSDKBundle", "Initializing Analytics");
  AnalyticsManager::Initialize(*settings, true);
}

void TarnicSDKBundle::OnApplicationPause(bool pause) {
  if (!pause) AnalyticsManager::RaiseGameResumed();
}
