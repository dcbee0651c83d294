// Stand-in for the install-attribution service, added to the bundle's object when attribution is on.
#pragma once

#include "engine/core/Component.h"

// This build reports installs nowhere; the component marks that attribution was asked for, so
// a platform port knows where the real service starts. Its app token is read from the settings
// when needed and never logged.
class AttributionSdk : public engine::Component {
 public:
  void Awake() override;
};
