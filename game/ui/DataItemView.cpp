// Upgrade list entry.
#include "game/ui/DataItemView.h"

#include <fmt/format.h>

#include "engine/core/TransformTweens.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/core/ToolMgr.h"
#include "game/core/Util.h"
#include "game/data/SoundMgr.h"
#include "game/data/SoundNames.h"
#include "game/economy/BaseDataInfo.h"
#include "game/economy/CurrencyMgr.h"

namespace {
constexpr float kFillTime = 0.3f;
constexpr float kWhyTime = 1.6f;
}  // namespace

DataItemView::DataItemView(engine::SceneObject* entryRoot) : itemGo(entryRoot) {
  activeColor = "#FFFFFF";
  inactiveColor = "#828282";
  imgIcon = Util::GetChildControl<engine::Image>(entryRoot, "img/imgIcon");
  txtDes = Util::GetChildControl<engine::Text>(entryRoot, "img/Text");
  txtValue = Util::GetChildControl<engine::Text>(entryRoot, "txtDes");
  txtCost = Util::GetChildControl<engine::Text>(entryRoot, "btnAD/Text");
  btnData = Util::GetChildControl<engine::Button>(entryRoot, "btnAD");
  imgBtn = Util::GetChildControl<engine::Image>(entryRoot, "btnAD");
  imgFill = Util::GetChildControl<engine::Image>(entryRoot, "Fill/imgFill");
  psClick = Util::GetChildControl<engine::ParticleEffect>(entryRoot, "btnAD/FX_getCoin/getcash");
  txtWhy_ = Util::GetChildControl<engine::Text>(entryRoot, "txtWhy");
  if (txtWhy_ != nullptr) txtWhy_->gameObject().SetActive(false);
  btnRef_ = btnData;
  if (btnData != nullptr) {
    btnData->onClick.Add(this, &DataItemView::OnBtnDataClick);
    btnData->onRefusedClick.Add(this, &DataItemView::OnRefusedClick);
  }
}

DataItemView::~DataItemView() {
  // The window outlives its entries in play; a test that drops the view first leaves no dangling listener.
  if (engine::Button* button = btnRef_.Get()) {
    button->onClick.Remove(this, &DataItemView::OnBtnDataClick);
    button->onRefusedClick.Remove(this, &DataItemView::OnRefusedClick);
  }
}

void DataItemView::SetData(BaseDataInfo* info) {
  dataInfo = info;
  if (info == nullptr) return;
  Util::SetSprite(imgIcon, info->StrDes(), "UI", false);
  if (txtDes != nullptr) txtDes->SetText(info->GetDes());
  fillTween_.Kill(false);
  if (imgFill != nullptr) imgFill->SetFillAmount(info->GetProgress());
  Refresh();
}

void DataItemView::Refresh() {
  if (dataInfo == nullptr) return;
  if (txtValue != nullptr) txtValue->SetText(dataInfo->GetAttributeDes());
  if (txtCost != nullptr) txtCost->SetText(dataInfo->GetCostDes());
  SetActive(dataInfo->CanUpgrade());
  ShowActive();
  if (imgFill != nullptr) {
    fillTween_.Kill(false);
    fillTween_ = engine::DOFillAmount(*imgFill, dataInfo->GetProgress(), kFillTime);
  }
}

void DataItemView::SetActive(bool isActive) {
  if (btnData != nullptr) btnData->SetInteractable(isActive);
  Util::SetRGB(imgBtn, ToolMgr::Instance().HexToColor(isActive ? activeColor : inactiveColor));
}

void DataItemView::ShowActive() {
  if (engine::SceneObject* go = itemGo.Get()) go->SetActive(true);
}

void DataItemView::ClearData() {
  dataInfo = nullptr;
  if (engine::SceneObject* go = itemGo.Get()) go->SetActive(false);
}

void DataItemView::OnBtnDataClick() {
  if (dataInfo == nullptr) return;
  if (dataInfo->CanUpgrade()) {
    dataInfo->Unlock();
    SoundMgr::Play(SoundNames::Purchase);
  }
  if (psClick != nullptr) psClick->Play(true);
}

std::string DataItemView::RefusalText() const {
  if (dataInfo == nullptr || dataInfo->CanUpgrade()) return {};
  if (dataInfo->IsMax()) return "Max level";
  const int32_t missing = dataInfo->GetCost() - CurrencyMgr::Instance().Gold();
  return missing > 0 ? fmt::format("Need {} more gold", missing) : std::string();
}

void DataItemView::OnRefusedClick() {
  const std::string why = RefusalText();
  if (why.empty()) return;
  SoundMgr::Play(SoundNames::Refused);
  if (txtWhy_ == nullptr) return;
  txtWhy_->SetText(why);
  engine::SceneObject& go = txtWhy_->gameObject();
  go.SetActive(true);
  Util::SetAlpha(txtWhy_, 1.0f);
  whyTween_.Kill(false);
  engine::Text* why_text = txtWhy_;
  engine::Ref<engine::SceneObject> whyGo(&go);
  // Holds, then fades out and hides.
  whyTween_ = engine::Tween::Float(&go, 1.0f, 0.0f, kWhyTime, [why_text](float v) {
                Util::SetAlpha(why_text, std::min(1.0f, v * 3.0f));
              })
                  .SetEase(engine::Ease::Linear)
                  .OnComplete([whyGo] {
                    if (engine::SceneObject* o = whyGo.Get()) o->SetActive(false);
                  });
  if (btnData != nullptr && !shakeTween_.IsActive()) shakeTween_ = engine::DOShakePosition(btnData->transform(), 0.25f, 8.0f, 14);
}
