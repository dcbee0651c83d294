// The play window's touch area: pointer events in, pointer messages out, only while the window is open.
#include "game/ui/BattleWindow.h"

#include "engine/ui/PointerTrigger.h"
#include "game/core/Send.h"
#include "game/core/Util.h"

// Relays presses, drags and releases on one touch area as PointerDown, Drag and PointerUp
// messages. InitCtrl looks the area up once at creation, InitMsg attaches the three listeners on
// opening and ClearMsg detaches the same three on closing. If the template has no such area, both
// do nothing and the window still opens.
void BattleWindow::InitCtrl() { touchArea_ = Util::GetChildControl<engine::PointerTrigger>(&gameObject(), "Root/TouchArea"); }

void BattleWindow::InitMsg() {
  if (touchArea_ == nullptr) return;
  touchArea_->AddListener(engine::PointerEventType::Down, this, &BattleWindow::OnPointerDown);
  touchArea_->AddListener(engine::PointerEventType::Drag, this, &BattleWindow::OnDrag);
  touchArea_->AddListener(engine::PointerEventType::Up, this, &BattleWindow::OnPointerUp);
}

void BattleWindow::ClearMsg() {
  if (touchArea_ == nullptr) return;
  touchArea_->RemoveListener(engine::PointerEventType::Down, this, &BattleWindow::OnPointerDown);
  touchArea_->RemoveListener(engine::PointerEventType::Drag, this, &BattleWindow::OnDrag);
  touchArea_->RemoveListener(engine::PointerEventType::Up, this, &BattleWindow::OnPointerUp);
}

// The message carries the address of the event data, not a copy, so a receiver that needs it later
// has to copy it.
void BattleWindow::OnPointerDown(const engine::PointerEventData& data) { Send::SendMsg(SendType::PointerDown, {&data}); }

void BattleWindow::OnDrag(const engine::PointerEventData& data) { Send::SendMsg(SendType::Drag, {&data}); }

void BattleWindow::OnPointerUp(const engine::PointerEventData& data) { Send::SendMsg(SendType::PointerUp, {&data}); }
