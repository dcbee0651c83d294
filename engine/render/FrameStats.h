// Frame statistics for a person watching the game run: once a second, frames per second, the CPU
// and GPU-finish time a frame takes, what it drew and how much memory the process holds.
#pragma once

#include <string>

namespace engine {

class FrameStats {
 public:
  struct Frame {
    double cpuMs = 0.0;     // main-thread CPU time the frame took (game, layout, draw calls)
    double finishMs = 0.0;  // waiting for the GPU to finish the frame's drawing
    int drawCalls = 0;
    int triangles = 0;
  };

  // Counts one frame ending at `nowSeconds` (any steady clock). True, with `line` set, when a second
  // or more has passed since the last line (or since the first frame): the line averages the frames
  // of that stretch. `residentKib` is read only then.
  template <class ResidentKib>
  bool Add(double nowSeconds, const Frame& frame, ResidentKib&& residentKib, std::string& line) {
    if (!started_) {
      started_ = true;
      since_ = nowSeconds;
      return false;
    }
    ++frames_;
    cpuMs_ += frame.cpuMs;
    finishMs_ += frame.finishMs;
    drawCalls_ += frame.drawCalls;
    triangles_ += frame.triangles;
    if (nowSeconds - since_ < 1.0) return false;
    line = Format(nowSeconds - since_, residentKib());
    since_ = nowSeconds;
    frames_ = 0;
    cpuMs_ = finishMs_ = 0.0;
    drawCalls_ = triangles_ = 0;
    return true;
  }

  // This process's resident memory in KiB (0 where the system does not say).
  static long ProcessResidentKib();
  // Main-thread CPU time so far, in milliseconds.
  static double ThreadCpuMs();

 private:
  std::string Format(double seconds, long residentKib) const;

  bool started_ = false;
  double since_ = 0.0;
  long frames_ = 0;
  double cpuMs_ = 0.0, finishMs_ = 0.0;
  long long drawCalls_ = 0, triangles_ = 0;
};

}  // namespace engine
