// The main window's small buttons.
#include "game/ui/MetaButtons.h"

#include <limits>

#include "engine/core/Clock.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/DateTime.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/core/Util.h"
#include "game/data/LocalAssetMgr.h"
#include "game/data/SoundMgr.h"
#include "game/data/SoundNames.h"
#include "game/meta/ShopMgr.h"
#include "game/meta/SignMgr.h"
#include "game/ui/BaseWindow.h"
#include "game/ui/PauseWindow.h"
#include "game/ui/SettingWindow.h"
#include "game/ui/ShopWindow.h"
#include "game/ui/SignWindow.h"
#include "game/ui/WindowMgr.h"

namespace {

void Tap() {
  SoundMgr::Play(SoundNames::Tap);
}

}  // namespace

MetaButtons* MetaButtons::AttachTo(BaseWindow* window) {
  if (window == nullptr) return nullptr;
  if (auto* existing = window->gameObject().GetComponentInChildren<MetaButtons>(true)) return existing;
  auto prefab = LocalAssetMgr::Instance().Load_UIPrefab(kPrefab);
  if (!prefab) return nullptr;  // the loader has logged the path
  engine::Transform* root = window->transform().Find("Root");
  engine::SceneObject* bar = prefab->Instantiate(root ? root : &window->transform());
  return bar->GetComponent<MetaButtons>();
}

void MetaButtons::Awake() {
  btnPause = Util::GetChildControl<engine::Button>(&gameObject(), "btnPause");
  btnShop = Util::GetChildControl<engine::Button>(&gameObject(), "btnShop");
  btnSign = Util::GetChildControl<engine::Button>(&gameObject(), "btnSign");
  btnSettings = Util::GetChildControl<engine::Button>(&gameObject(), "btnSettings");
  shopBadge = Util::GetChildControl<engine::SceneObject>(&gameObject(), "btnShop/imgBadge");
  signBadge = Util::GetChildControl<engine::SceneObject>(&gameObject(), "btnSign/imgBadge");
  if (btnPause) btnPause->onClick.Add(this, &MetaButtons::OnPauseClick);
  if (btnShop) btnShop->onClick.Add(this, &MetaButtons::OnShopClick);
  if (btnSign) btnSign->onClick.Add(this, &MetaButtons::OnSignClick);
  if (btnSettings) btnSettings->onClick.Add(this, &MetaButtons::OnSettingsClick);
}

void MetaButtons::OnEnable() {
  signDay_ = std::numeric_limits<int32_t>::min();
  RefreshBadges();
}

void MetaButtons::Update() {
  badgeClock_ += engine::Time::unscaledDeltaTime();
  if (badgeClock_ < kBadgePeriod) return;
  badgeClock_ = 0.0f;
  RefreshBadges();
}

void MetaButtons::RefreshBadges() {
  // The badges stay as they are while the shop or the sign-in is open, so the shop's own marking of
  // items as seen shows only once it closes.
  WindowMgr& windows = WindowMgr::Instance();
  if (shopBadge && !windows.IsOpen("ShopWindow")) {
    const bool on = ShopMgr::Instance().HasNewItem();
    if (shopBadge->activeSelf() != on) shopBadge->SetActive(on);
  }
  // The sign-in's state changes only with the day or through its own window, so it is read again only
  // then (reading it formats dates: a steady frame would take heap blocks for nothing).
  if (signBadge && !windows.IsOpen("SignWindow")) {
    const int32_t today = engine::Clock::Now().Date().DayNumber();
    if (today != signDay_) {
      signDay_ = today;
      const bool on = SignMgr::Instance().HasCanSign();
      if (signBadge->activeSelf() != on) signBadge->SetActive(on);
    }
  } else if (signBadge) {
    signDay_ = std::numeric_limits<int32_t>::min();
  }
}

void MetaButtons::OnPauseClick() {
  Tap();
  WindowMgr::Instance().OpenWindow<PauseWindow>();
}

void MetaButtons::OnShopClick() {
  Tap();
  WindowMgr::Instance().OpenWindow<ShopWindow>();
}

void MetaButtons::OnSignClick() {
  Tap();
  WindowMgr::Instance().OpenWindow<SignWindow>();
}

void MetaButtons::OnSettingsClick() {
  Tap();
  WindowMgr::Instance().OpenWindow<SettingWindow>();
}

void MetaButtons::Register() { engine::RegisterComponent<MetaButtons>("MetaButtons"); }
