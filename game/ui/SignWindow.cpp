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
#include "game/data/SoundMgr.h"
#include "game/data/SoundNames.h"
#include "game/economy/ShownGold.h"
#include "game/gameplay/CoinProxy.h"
#include "game/meta/SignMgr.h"
#include "game/ui/AnimText.h"
#include "game/ui/GainLabel.h"

// Shows the sign-in days as a grid and flies claimed gold to the window's counter. RefreshList
// fills the cards on opening and again on each SignDayChange, matching them to days by index and
// creating only those not there yet. FlyCoins books the amount with ShownGold and hands it over in
// parts as coins land. The counter reads its value from ShownGold, on opening as well as on each
// landing.
void SignWindow::InitCtrl() {
  btnClose = Util::GetChildControl<engine::Button>(&gameObject(), "btnClose");
  transListParent = Util::GetChildControl<engine::Transform>(&gameObject(), "panelDay");
  txtGold = Util::GetChildControl<AnimText>(&gameObject(), "Root/goldBar/txtGold");
  imgCoin = Util::GetChildControl<engine::Image>(&gameObject(), "Root/goldBar/imgCoin");
}

void SignWindow::OnPreOpen() {
  RefreshList();
  if (txtGold) txtGold->SetTarget(ShownGold::Instance().Value());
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
      // A card is placed only when it is created; later refreshes change its data and leave its
      // position alone.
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
  // Without the coin image there is no target, so this returns before a flight is booked.
  if (imgCoin == nullptr) return;
  // One coin per 20 gold, rounded down and then held within the limits: 100 gold asks for 5. The
  // lower limit also covers amounts under 20, where the division gives 0.
  const int count = std::clamp(amount / 20, kMinCoins, kMaxCoins);
  // The claim is saved; both counters take it coin by coin as the coins land.
  ShownGold::Handle flight = ShownGold::Instance().Start(amount, true);
  engine::Ref<SignWindow> self(this);
  const int sent = CoinProxy::Launch(transform(), from, imgCoin->transform().position(), count, kCoinPace,
                                      [self, flight, amount, count](int i) {
    // Taking the difference of two running totals loses nothing to rounding: 100 gold over 3 coins
    // lands as 33, 33 and 34. It comes before the window check, so the gold is counted even if the
    // window is gone by then.
    ShownGold::Instance().Land(flight, amount * (i + 1) / count - amount * i / count);
    SignWindow* w = self.Get();
    if (w == nullptr) return;
    --w->coinsInFlight_;
    if (w->txtGold) w->txtGold->SetTarget(ShownGold::Instance().Value());
    if (w->imgCoin) {
      engine::Transform& t = w->imgCoin->transform();
      // The running pulse is stopped first, or two tweens would drive the same scale when coins
      // land less than 0.18 s apart.
      w->coinPulse_.Kill(false);
      t.SetLocalScale(glm::vec3(1.3f));
      w->coinPulse_ = engine::DOScale(t, 1.0f, 0.18f);
    }
    SoundMgr::Play(SoundNames::Coin);
  });
  coinsInFlight_ += sent;
  // Coins that could not set off bring their gold at once.
  if (sent < count) ShownGold::Instance().Land(flight, amount);
  GainLabel::Show(transform(), from, amount);  // over the coins
}
