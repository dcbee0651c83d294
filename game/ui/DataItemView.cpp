// Upgrade list entry.
#include "game/ui/DataItemView.h"

#include <fmt/format.h>

#include "engine/core/TransformTweens.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UITweens.h"
#include "game/core/ToolMgr.h"
#include "game/core/Util.h"
#include "game/data/ObjectPool.h"
#include "game/data/SoundMgr.h"
#include "game/data/SoundNames.h"
#include "game/economy/BaseDataInfo.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/UpgradeKind.h"

namespace {
constexpr float kFillTime = 0.3f;

void RecycleBurst(const engine::Ref<engine::SceneObject>& burst) {
  if (engine::SceneObject* o = burst.Get(); o != nullptr && o->activeSelf()) ObjectPool::Instance().Recycle(o, false);
}
constexpr float kWhyTime = 1.6f;
// Between the level and the gain line, and between the gain line and the buy button.
constexpr float kGainGap = 24.0f;
constexpr const char* kInactiveFace = "Atlas/UI/BtnGrey";

// The left edge of a rectangle anchored at one point, from its parent's left edge.
float LeftIn(const engine::UIRect& r, float parentWidth) {
  return r.anchorMin().x * parentWidth + r.anchoredPosition().x - r.size().x * r.pivot().x;
}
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
  txtGain_ = Util::GetChildControl<engine::Text>(entryRoot, "txtGain");
  txtOffer_ = Util::GetChildControl<engine::Text>(entryRoot, "txtOffer");
  if (txtOffer_ != nullptr) txtOffer_->gameObject().SetActive(false);
  if (auto* fill = Util::GetChildControl<engine::SceneObject>(entryRoot, "Fill")) fillGo_ = fill;
  if (imgBtn != nullptr) activeFace_ = imgBtn->spritePath();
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

// A null record stops later refreshes but leaves the entry looking as it did; ClearData is what
// hides it.
void DataItemView::SetData(BaseDataInfo* info) {
  dataInfo = info;
  if (info == nullptr) return;
  Util::SetSprite(imgIcon, info->StrDes(), "UI", false);
  if (txtDes != nullptr) txtDes->SetText(info->GetDes());
  fillTween_.Kill(false);
  // Set at once, so an entry bound to another record does not slide from the old record's
  // progress. The tween in Refresh then starts at its own end value and shows no movement.
  if (imgFill != nullptr) imgFill->SetFillAmount(info->GetProgress());
  Refresh();
}

void DataItemView::Refresh() {
  if (dataInfo == nullptr) return;
  if (txtValue != nullptr) txtValue->SetText(dataInfo->GetAttributeDes());
  if (txtCost != nullptr) txtCost->SetText(dataInfo->GetCostDes());
  RefreshGain();
  SetActive(dataInfo->CanUpgrade());
  ShowActive();
  if (imgFill != nullptr) {
    fillTween_.Kill(false);
    fillTween_ = engine::DOFillAmount(*imgFill, dataInfo->GetProgress(), kFillTime);
  }
}

void DataItemView::RefreshGain() {
  const std::string line = UpgradeGainText(dataInfo->DataType(), dataInfo->DataLevel(), dataInfo->maxLevel);
  const UpgradeKind* kind = UpgradeKindOf(dataInfo->DataType());
  // A station with nothing yet (the car before it is bought) offers its first level where the bar was: the
  // bar has no progress to show, and the level's row is taken by its own text.
  const bool offer = txtOffer_ != nullptr && kind != nullptr && kind->gain.first != nullptr && dataInfo->DataLevel() <= 0;
  if (txtOffer_ != nullptr) {
    txtOffer_->SetText(offer ? line : std::string());
    txtOffer_->gameObject().SetActive(offer);
  }
  if (engine::SceneObject* fill = fillGo_.Get(); fill != nullptr && txtOffer_ != nullptr) fill->SetActive(!offer);
  if (txtGain_ == nullptr) return;
  txtGain_->SetText(offer ? std::string() : line);
  // Right after the level's text, whatever its length, and no further than the buy button.
  auto* gainRect = txtGain_->gameObject().GetComponent<engine::UIRect>();
  auto* valueRect = txtValue != nullptr ? txtValue->gameObject().GetComponent<engine::UIRect>() : nullptr;
  auto* buttonRect = btnData != nullptr ? btnData->gameObject().GetComponent<engine::UIRect>() : nullptr;
  auto* entryRect = itemGo ? itemGo->GetComponent<engine::UIRect>() : nullptr;
  if (gainRect == nullptr || valueRect == nullptr || buttonRect == nullptr || entryRect == nullptr) return;
  const float width = entryRect->size().x;
  const float left = LeftIn(*valueRect, width) + txtValue->preferredSize().x + kGainGap;
  const float right = LeftIn(*buttonRect, width) - kGainGap;
  gainRect->SetSizeDelta({std::max(0.0f, right - left), gainRect->sizeDelta().y});
  const float x = left - gainRect->anchorMin().x * width + gainRect->size().x * gainRect->pivot().x;
  gainRect->SetAnchoredPosition({x, gainRect->anchoredPosition().y});
}

void DataItemView::SetActive(bool isActive) {
  if (btnData != nullptr) btnData->SetInteractable(isActive);
  // Grey when it cannot buy, not a darker shade of the green that reads as pressable.
  if (imgBtn != nullptr && !activeFace_.empty()) {
    const std::string face = isActive ? activeFace_ : std::string(kInactiveFace);
    if (imgBtn->spritePath() != face) imgBtn->SetSprite(face);
  }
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
    Celebrate();
  }
  if (psClick != nullptr) psClick->Play(true);
}

void DataItemView::Celebrate() {
  engine::SceneObject* row = itemGo.Get();
  if (row == nullptr) return;
  punchTween_.Kill(false);
  row->transform().SetLocalScale(glm::vec3(1.06f));
  punchTween_ = engine::DOScale(row->transform(), 1.0f, 0.25f);
  RecycleBurst(burst_);
  engine::SceneObject* go = ObjectPool::Instance().Get("RowBurst", &row->transform(), true);
  if (go == nullptr) return;  // the pool has logged the missing template
  go->transform().SetAsLastSibling();
  if (auto* rect = row->GetComponent<engine::UIRect>()) {
    glm::vec3 corners[4];
    rect->GetWorldCorners(corners);
    go->transform().SetPosition((corners[0] + corners[2]) * 0.5f);  // the middle of the row, whatever its pivot
  }
  if (auto* ps = go->GetComponent<engine::ParticleEffect>()) ps->Play(true);
  burst_ = go;
  // Ends this burst only: the pool may have handed the same object to a later purchase meanwhile, on this
  // row or another.
  const int serial = ++*burstSerial_;
  ToolMgr::Instance().DelayCallBack([done = burst_, on = itemGo, serials = burstSerial_, serial] {
    engine::SceneObject* o = done.Get();
    if (*serials == serial && o != nullptr && on && o->transform().parent() == &on->transform()) RecycleBurst(done);
  }, kBurstTime);
}

engine::ParticleEffect* DataItemView::purchaseBurst() const {
  engine::SceneObject* go = burst_.Get();
  if (go == nullptr || !go->activeSelf() || go->transform().parent() != (itemGo ? &itemGo->transform() : nullptr)) return nullptr;
  return go->GetComponent<engine::ParticleEffect>();
}

// The maximum level is tested before the price, so a finished upgrade never asks for gold. With a
// cost of 100 and 60 gold the text is "Need 40 more gold"; if gold is not what is lacking, it is
// empty.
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
  // The refusal takes the gain line's place while it shows.
  engine::Ref<engine::SceneObject> gainGo(txtGain_ != nullptr ? &txtGain_->gameObject() : nullptr);
  if (engine::SceneObject* gain = gainGo.Get()) gain->SetActive(false);
  // Holds, then fades out and hides.
  whyTween_ = engine::Tween::Float(&go, 1.0f, 0.0f, kWhyTime, [why_text](float v) {
                Util::SetAlpha(why_text, std::min(1.0f, v * 3.0f));
              })
                  .SetEase(engine::Ease::Linear)
                  .OnComplete([whyGo, gainGo] {
                    if (engine::SceneObject* o = whyGo.Get()) o->SetActive(false);
                    if (engine::SceneObject* o = gainGo.Get()) o->SetActive(true);
                  });
  if (btnData != nullptr && !shakeTween_.IsActive()) shakeTween_ = engine::DOShakePosition(btnData->transform(), 0.25f, 8.0f, 14);
}
