// The sign-in window.
#include "game/ui/SignWindow.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "game/core/Send.h"
#include "game/core/Subscription.h"
#include "game/core/Util.h"
#include "game/data/LocalAssetMgr.h"
#include "game/data/ObjectPool.h"
#include "game/data/SoundMgr.h"
#include "game/data/SoundNames.h"
#include "game/economy/CurrencyMgr.h"
#include "game/gameplay/CoinProxy.h"
#include "game/meta/SignMgr.h"
#include "game/ui/AnimText.h"

void SignWindow::InitCtrl() {
  btnClose = Util::GetChildControl<engine::Button>(&gameObject(), "btnClose");
  transListParent = Util::GetChildControl<engine::Transform>(&gameObject(), "panelDay");
  txtGold = Util::GetChildControl<AnimText>(&gameObject(), "Root/goldBar/txtGold");
  imgCoin = Util::GetChildControl<engine::Image>(&gameObject(), "Root/goldBar/imgCoin");
}

void SignWindow::OnPreOpen() {
  RefreshList();
  if (txtGold) txtGold->SetTarget(CurrencyMgr::Instance().Gold());
}

void SignWindow::InitMsg() {
  if (btnClose) btnClose->onClick.Add(this, &SignWindow::OnCloseClick);
  messages.Add(SendType::SignDayChange, BroadcastCallBack::Bind(this, &SignWindow::OnSignDayChange));
}

void SignWindow::ClearMsg() {
  if (btnClose) btnClose->onClick.Remove(this, &SignWindow::OnCloseClick);
}

void SignWindow::OnSignDayChange(const MsgArgs&) { RefreshList(); }

void SignWindow::OnCloseClick() {
  SoundMgr::Play(SoundNames::Tap);
  WindowMgr::Instance().CloseWindow<SignWindow>();
}

void SignWindow::RefreshList() {
  const auto& days = SignMgr::Instance().signInfoList;
  for (size_t i = 0; i < days.size(); ++i) {
    if (i >= signProxyList.size()) {
      auto prefab = LocalAssetMgr::Instance().Load_UIPrefab(kDayPrefab);
      if (!prefab || transListParent == nullptr) return;  // the loader has logged the path
      engine::SceneObject* go = prefab->Instantiate(transListParent);
      if (auto* rect = go->GetComponent<engine::UIRect>()) {
        int col = static_cast<int>(i) % kColumns;
        const int row = static_cast<int>(i) / kColumns;
        // A day alone on the last row (the week's big one) stands in the middle.
        if (i + 1 == days.size() && col == 0) col = kColumns / 2;
        const float x = (static_cast<float>(col) - (kColumns - 1) * 0.5f) * kCellWidth;
        rect->SetAnchoredPosition({x, -static_cast<float>(row) * kCellHeight});
      }
      signProxyList.push_back(std::make_unique<SignItemView>(go));
    }
    signProxyList[i]->SetData(days[i].get());
  }
  for (size_t i = days.size(); i < signProxyList.size(); ++i) signProxyList[i]->ClearData();
}

void SignWindow::FlyCoins(const glm::vec3& from, int32_t amount) {
  if (imgCoin == nullptr) return;
  const int count = std::clamp(amount / 20, kMinCoins, kMaxCoins);
  const glm::vec3 target = imgCoin->transform().position();
  engine::Ref<SignWindow> self(this);
  for (int i = 0; i < count; ++i) {
    engine::SceneObject* go = ObjectPool::Instance().Get("Coin", &transform(), false);
    if (go == nullptr) return;  // no "Coin" template: the pool has logged it
    auto* coin = go->GetComponent<CoinProxy>();
    if (coin == nullptr) {
      ObjectPool::Instance().Recycle(go, true);
      return;
    }
    go->transform().SetAsLastSibling();
    ++coinsInFlight_;
    coin->SetOnArrive([self] {
      SignWindow* w = self.Get();
      if (w == nullptr) return;
      --w->coinsInFlight_;
      if (w->txtGold && w->txtGold->targetValue != CurrencyMgr::Instance().Gold()) {
        w->txtGold->SetTarget(CurrencyMgr::Instance().Gold());
      }
      if (w->imgCoin) {
        engine::Transform& t = w->imgCoin->transform();
        t.SetLocalScale(glm::vec3(1.3f));
        engine::DOScale(t, 1.0f, 0.18f);
      }
      SoundMgr::Play(SoundNames::Coin);
    });
    coin->MoveToTraget(from, target, 0.9f, 1.0f);
  }
}
