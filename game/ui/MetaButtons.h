// The small buttons on the main window around play: pause (top left, under the gold) and, down the right
// edge, the shop, the daily sign-in and the settings. The shop's badge shows while an item is new, the
// sign-in's while a day can be claimed.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine
class BaseWindow;

class MetaButtons : public engine::Component {
 public:
  static constexpr const char* kPrefab = "MetaBar";
  // Seconds between two looks at the badges.
  static constexpr float kBadgePeriod = 0.25f;

  engine::Button* btnPause = nullptr;
  engine::Button* btnShop = nullptr;
  engine::Button* btnSign = nullptr;
  engine::Button* btnSettings = nullptr;
  engine::SceneObject* shopBadge = nullptr;
  engine::SceneObject* signBadge = nullptr;

  // Puts the buttons on `window` (under its "Root"), once; null when the template is missing.
  static MetaButtons* AttachTo(BaseWindow* window);

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void RefreshBadges();

  void OnPauseClick();
  void OnShopClick();
  void OnSignClick();
  void OnSettingsClick();

  static void Register();

 private:
  float badgeClock_ = 0.0f;
  int32_t signDay_ = 0;  // the day the sign-in badge was last worked out for
};
