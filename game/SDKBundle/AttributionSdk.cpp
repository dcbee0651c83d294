// Stand-in for the install-attribution service, added to the bundle's object when attribution is on.
#include "game/SDKBundle/AttributionSdk.h"

#include "game/SDKBundle/TarnicLog.h"

void AttributionSdk::Awake() { TarnicLog::Log("Attribution", "Attribution is enabled; this build reports no installs"); }
