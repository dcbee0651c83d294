// Pointer bookkeeping: the one place screen y is flipped.
#include "engine/platform/PointerTracker.h"

namespace engine {

// Window y runs down from the top. At scale 2 and 1920 pixels of height, y 100 becomes 1920 - 200
// = 1720.
glm::vec2 PointerTracker::FromWindow(glm::vec2 window) const {
  return {window.x * scale_.x, float(pixels_.y) - window.y * scale_.y};
}

// Takes fractions of the screen, y again from the top: 0.25 of 1920 pixels becomes 1440.
glm::vec2 PointerTracker::FromNormalised(glm::vec2 normalised) const {
  return {normalised.x * float(pixels_.x), (1.0f - normalised.y) * float(pixels_.y)};
}

int PointerTracker::Slot(int64_t finger) const {
  for (size_t i = 0; i < fingers_.size(); ++i) {
    // A released slot keeps its old id, so the held test is what stops a stale match.
    if (fingers_[i].held && fingers_[i].id == finger) return int(i);
  }
  return -1;
}

void PointerTracker::MouseButton(bool down, glm::vec2 window, std::vector<PointerInput>& out) {
  // Repeated states are dropped, so Down and Up strictly alternate for pointer 0, the mouse.
  if (down == mouseHeld_) return;
  mouseHeld_ = down;
  mouseLast_ = FromWindow(window);
  out.push_back({down ? PointerPhase::Down : PointerPhase::Up, mouseLast_, 0});
}

void PointerTracker::MouseMove(glm::vec2 window, std::vector<PointerInput>& out) {
  // Movement without a held button is not reported.
  if (!mouseHeld_) return;
  mouseLast_ = FromWindow(window);
  out.push_back({PointerPhase::Drag, mouseLast_, 0});
}

void PointerTracker::FingerDown(int64_t finger, glm::vec2 normalised, std::vector<PointerInput>& out) {
  int slot = Slot(finger);
  if (slot >= 0) return;  // a repeated down of a finger already on the screen
  // The first free slot is reused. If fingers A and B hold pointers 1 and 2 and A lifts, the next
  // finger becomes pointer 1 while B stays 2.
  for (size_t i = 0; i < fingers_.size() && slot < 0; ++i) {
    if (!fingers_[i].held) slot = int(i);
  }
  if (slot < 0) {
    fingers_.emplace_back();
    slot = int(fingers_.size()) - 1;
  }
  // The reference is taken after the list may have grown, since growth can move its elements.
  Finger& f = fingers_[size_t(slot)];
  f = {finger, true, FromNormalised(normalised)};
  out.push_back({PointerPhase::Down, f.last, slot + 1});
}

void PointerTracker::FingerMove(int64_t finger, glm::vec2 normalised, std::vector<PointerInput>& out) {
  int slot = Slot(finger);
  // Moves of a finger not held, for instance after ReleaseAll, are dropped.
  if (slot < 0) return;
  Finger& f = fingers_[size_t(slot)];
  f.last = FromNormalised(normalised);
  out.push_back({PointerPhase::Drag, f.last, slot + 1});
}

void PointerTracker::FingerUp(int64_t finger, glm::vec2 normalised, std::vector<PointerInput>& out) {
  int slot = Slot(finger);
  if (slot < 0) return;
  Finger& f = fingers_[size_t(slot)];
  f.last = FromNormalised(normalised);
  f.held = false;
  out.push_back({PointerPhase::Up, f.last, slot + 1});
}

// Ends each held pointer at its last known position. A real release arriving later finds nothing
// held, so no second Up goes out.
void PointerTracker::ReleaseAll(std::vector<PointerInput>& out) {
  if (mouseHeld_) {
    mouseHeld_ = false;
    out.push_back({PointerPhase::Up, mouseLast_, 0});
  }
  for (size_t i = 0; i < fingers_.size(); ++i) {
    if (!fingers_[i].held) continue;
    fingers_[i].held = false;
    out.push_back({PointerPhase::Up, fingers_[i].last, int(i) + 1});
  }
}

}  // namespace engine
