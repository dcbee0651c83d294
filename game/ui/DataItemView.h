// One entry of the upgrade list: an upgrade record's icon, texts, price, buy button and progress.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Button;
class Image;
class ParticleEffect;
class Text;
}  // namespace engine
class BaseDataInfo;

// Owned by the main window; bound to the record it shows, or to none (then hidden and deaf to refreshes).
class DataItemView {
 public:
  BaseDataInfo* dataInfo = nullptr;
  engine::Ref<engine::SceneObject> itemGo;
  engine::Image* imgIcon = nullptr;
  engine::Text* txtDes = nullptr;
  engine::Text* txtValue = nullptr;
  engine::Text* txtCost = nullptr;
  engine::Button* btnData = nullptr;
  engine::Image* imgBtn = nullptr;
  engine::Image* imgFill = nullptr;
  engine::ParticleEffect* psClick = nullptr;
  std::string activeColor;
  std::string inactiveColor;

  // Binds the entry's children and listens to its buy button.
  explicit DataItemView(engine::SceneObject* entryRoot);
  ~DataItemView();
  DataItemView(const DataItemView&) = delete;
  DataItemView& operator=(const DataItemView&) = delete;

  void SetData(BaseDataInfo* info);
  void Refresh();
  void SetActive(bool isActive);
  void ShowActive();
  void ClearData();
  void OnBtnDataClick();
  // A press on the greyed-out button: the entry says why nothing was bought.
  void OnRefusedClick();

  // The line that says why a press bought nothing ("Max level", "Need 40 more gold"); empty when none.
  std::string RefusalText() const;
  engine::Text* txtWhy() const { return txtWhy_; }
  // What the next level gives, before -> after ("Tank 12 → 13"), beside the level; hidden while the
  // entry offers a first level instead.
  engine::Text* txtGain() const { return txtGain_; }
  // In place of the progress bar while a station has nothing yet: what its free first level earns.
  engine::Text* txtOffer() const { return txtOffer_; }
  // The burst of the last purchase over the entry, while it shows; null otherwise.
  engine::ParticleEffect* purchaseBurst() const;
  static constexpr float kBurstTime = 0.9f;

 private:
  // The gain line after the value text, and the offer in place of the bar.
  void RefreshGain();

  engine::Tween fillTween_;
  engine::Tween whyTween_;
  engine::Tween shakeTween_;
  engine::Tween punchTween_;
  engine::Ref<engine::SceneObject> burst_;
  std::shared_ptr<int> burstSerial_ = std::make_shared<int>(0);
  // Gold sparks over the whole entry and a punch of its size: the row that was bought.
  void Celebrate();
  engine::Ref<engine::Button> btnRef_;
  engine::Text* txtWhy_ = nullptr;
  engine::Text* txtGain_ = nullptr;
  engine::Text* txtOffer_ = nullptr;
  engine::Ref<engine::SceneObject> fillGo_;
  // The buy button's face: the template's when it can buy, a grey one when it cannot.
  std::string activeFace_;
};
