// Previews of the meta windows, each reached the way play would reach it.
#include "game/ui/MetaPreview.h"

#include <cstdlib>

#include "game/core/ToolMgr.h"
#include "game/economy/AwayIncome.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/LevelIncome.h"
#include "game/economy/OwedGold.h"
#include "game/gameplay/LevelMgr.h"
#include "game/meta/ShopItemInfo.h"
#include "game/meta/ShopMgr.h"
#include "game/meta/SignMgr.h"
#include "game/ui/GameOverWindow.h"
#include "game/ui/PauseWindow.h"
#include "game/ui/SettingWindow.h"
#include "game/ui/ShopWindow.h"
#include "game/ui/SignWindow.h"
#include "game/ui/WelcomeBackWindow.h"
#include "game/ui/WindowMgr.h"

namespace {

void Unlock(int32_t itemId) {
  if (ShopItemInfo* info = ShopMgr::Instance().GetItemInfo(itemId)) {
    if (info->itemState == ShopItemState::Lock) info->UnLock();
  }
}

}  // namespace

bool MetaPreview::Apply(const std::string& name, std::string& error) {
  WindowMgr& windows = WindowMgr::Instance();
  if (name == "game-over") {
    LevelIncome::Instance().Reset();
    CurrencyMgr& gold = CurrencyMgr::Instance();
    gold.AddGold(1345);
    LevelMgr::Instance().SetLevel(LevelMgr::Instance().Level() + 1);
    LevelIncome::Instance().EndLevel();
    windows.OpenWindow<GameOverWindow>();
  } else if (name == "shop") {
    // All three states: the standard coat and the brass jet unlocked, the night coat worn, the rest locked.
    CurrencyMgr::Instance().SetGold(3200);
    Unlock(0);
    Unlock(1);
    Unlock(2);
    ShopMgr::Instance().SetUseItemId(2);
    windows.OpenWindow<ShopWindow>();
  } else if (name == "shop-info") {
    CurrencyMgr::Instance().SetGold(3200);
    windows.OpenWindow<ShopWindow>();
    if (ShopWindow* shop = ShopWindow::Instance()) shop->OpenInfo(ShopMgr::Instance().GetItemInfo(3));
  } else if (name == "sign") {
    windows.OpenWindow<SignWindow>();
  } else if (name == "sign-claim") {
    // Day 1 claimed as a tap on its button would: the coins are on their way to the counter.
    windows.OpenWindow<SignWindow>();
    SignWindow* sign = SignWindow::Instance();
    if (sign == nullptr || sign->signProxyList.empty()) {
      error = "the sign-in window has no days";
      return false;
    }
    // Once the window has grown in, so the coins leave from where the button is shown.
    ToolMgr::Instance().DelayCallBack([] {
      if (SignWindow* w = SignWindow::Instance(); w && !w->signProxyList.empty()) w->signProxyList.front()->OnGetClick();
    }, 0.4f);
  } else if (name == "settings") {
    windows.OpenWindow<SettingWindow>();
  } else if (name == "welcome-back") {
    // Three quarters of an hour away with the car at level 3.
    OwedGold::BookAway(AwayIncome::Amount(3, 45 * 60), OwedGold::kMaxOwed);
    windows.OpenWindow<WelcomeBackWindow>();
  } else if (name == "pause") {
    windows.OpenWindow<PauseWindow>();
  } else if (name.rfind("look-", 0) == 0) {
    const int32_t id = std::atoi(name.c_str() + 5);
    if (ShopMgr::Instance().GetItemInfo(id) == nullptr) {
      error = "the shop has no item " + name.substr(5);
      return false;
    }
    Unlock(id);
    ShopMgr::Instance().SetUseItemId(id);
  } else {
    return false;
  }
  return true;
}
