// The platform with no device: a fixed frame time, a given screen size and injected touches.
#pragma once

#include <vector>

#include "engine/core/Platform.h"

namespace engine {

class HeadlessPlatform : public Platform {
 public:
  explicit HeadlessPlatform(glm::ivec2 size = {1080, 1920}, float frameDelta = 1.0f / 60.0f)
      : size_(size), frameDelta_(frameDelta) {}

  void PollEvents(PlatformEvents& out) override;
  float FrameDelta() override { return frameDelta_; }
  glm::ivec2 ScreenSize() const override { return size_; }

  void SetScreenSize(glm::ivec2 size) { size_ = size; }
  void SetFrameDelta(float seconds) { frameDelta_ = seconds; }
  // Pixel positions, origin bottom left, y up; delivered at the start of the next frame.
  void PointerDown(glm::vec2 pos, int id = 0) { queued_.push_back({PointerPhase::Down, pos, id}); }
  void Drag(glm::vec2 pos, int id = 0) { queued_.push_back({PointerPhase::Drag, pos, id}); }
  void PointerUp(glm::vec2 pos, int id = 0) { queued_.push_back({PointerPhase::Up, pos, id}); }
  void Quit() { quit_ = true; }
  void SetFocus(bool focused) { focus_ = focused; }
  // The GL context going away and coming back, as the next poll reports them.
  void LoseGraphics() { graphicsLost_ = true; }
  void RestoreGraphics() { graphicsRestored_ = true; }

 private:
  glm::ivec2 size_;
  float frameDelta_;
  std::vector<PointerInput> queued_;
  bool quit_ = false;
  std::optional<bool> focus_;
  bool graphicsLost_ = false, graphicsRestored_ = false;
};

}  // namespace engine
