// A platform in front of the real one: counts frames, adds touches of its own (a replay, the autoplay
// bot) to the platform's, and writes every touch of the run to a recording.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Platform.h"
#include "game/bot/TouchScript.h"

class TouchFeed : public engine::Platform {
 public:
  explicit TouchFeed(engine::Platform& inner) : inner_(inner) {}
  ~TouchFeed() override;

  void PollEvents(engine::PlatformEvents& out) override;
  float FrameDelta() override { return inner_.FrameDelta(); }
  glm::ivec2 ScreenSize() const override { return inner_.ScreenSize(); }
  bool HasGraphics() const override { return inner_.HasGraphics(); }
  void Present() override { inner_.Present(); }
  void SetScreenNeverSleeps(bool on) override { inner_.SetScreenNeverSleeps(on); }
  void SetVSync(bool on) override { inner_.SetVSync(on); }
  // The real platform runs the frames: in a browser it hands them to the page and returns at once,
  // where looping here would hold the page's only thread for good.
  bool RunLoop(const std::function<bool()>& frame) override { return inner_.RunLoop(frame); }

  // Touches to play back, each in the frame it names.
  void Play(std::vector<RecordedTouch> touches);
  bool playbackDone() const { return next_ >= script_.size(); }
  // A touch for the coming frame.
  void Push(engine::PointerPhase phase, glm::vec2 position, int finger = 0);
  // Writes every touch from now on to `path`; false when it cannot be created.
  bool Record(const std::string& path);
  // Closes the recording; false, with `error` set, when a touch could not be written (a full disk).
  bool FinishRecording(std::string& error);

  // The frame the next PollEvents belongs to (0 for the first).
  int64_t frame() const { return frame_; }

 private:
  engine::Platform& inner_;
  std::vector<RecordedTouch> script_;
  size_t next_ = 0;
  std::vector<engine::PointerInput> pushed_;
  std::FILE* record_ = nullptr;
  std::string recordPath_;
  // The first write error of the recording; nothing more is written after it.
  std::string recordError_;
  int64_t frame_ = 0;
};
