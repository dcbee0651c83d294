// The play window. Until the main window's touch surface takes over, its full-screen touch area is
// where the finger steers the firefighter: it passes every down, drag and up on as pointer messages.
#pragma once

#include "engine/ui/PointerEventData.h"
#include "game/ui/BaseWindowWrapper.h"

namespace engine {
class PointerTrigger;
}

class BattleWindow : public BaseWindowWrapper<BattleWindow> {
 public:
  void InitCtrl() override;
  void InitMsg() override;
  void ClearMsg() override;

  void OnPointerDown(const engine::PointerEventData& data);
  void OnDrag(const engine::PointerEventData& data);
  void OnPointerUp(const engine::PointerEventData& data);

 private:
  engine::PointerTrigger* touchArea_ = nullptr;
};
