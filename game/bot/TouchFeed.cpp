// The touch feed: the platform's touches, then played-back ones, then the bot's, in that order.
#include "game/bot/TouchFeed.h"

#include <cerrno>
#include <cstring>

TouchFeed::~TouchFeed() {
  if (record_) std::fclose(record_);
}

void TouchFeed::Play(std::vector<RecordedTouch> touches) {
  script_ = std::move(touches);
  next_ = 0;
}

void TouchFeed::Push(engine::PointerPhase phase, glm::vec2 position, int finger) {
  pushed_.push_back({phase, position, finger});
}

bool TouchFeed::Record(const std::string& path) {
  if (record_) std::fclose(record_);
  record_ = std::fopen(path.c_str(), "wb");
  recordPath_ = path;
  recordError_.clear();
  return record_ != nullptr;
}

bool TouchFeed::FinishRecording(std::string& error) {
  if (record_ && std::fclose(record_) != 0 && recordError_.empty()) recordError_ = std::strerror(errno);
  record_ = nullptr;
  if (recordError_.empty()) return true;
  error = recordPath_ + " could not be written: " + recordError_;
  return false;
}

void TouchFeed::PollEvents(engine::PlatformEvents& out) {
  inner_.PollEvents(out);
  while (next_ < script_.size() && script_[next_].frame <= frame_) out.pointers.push_back(script_[next_++].input);
  out.pointers.insert(out.pointers.end(), pushed_.begin(), pushed_.end());
  pushed_.clear();
  if (record_) {
    bool written = true;
    for (const engine::PointerInput& p : out.pointers) {
      const std::string line = TouchScript::Format({frame_, p}) + "\n";
      written = written && std::fwrite(line.data(), 1, line.size(), record_) == line.size();
    }
    // Every frame's touches reach the disk, so a run that is killed leaves a whole file up to its last frame.
    if (!out.pointers.empty()) written = written && std::fflush(record_) == 0;
    if (!written) {
      recordError_ = std::strerror(errno);
      std::fclose(record_);
      record_ = nullptr;
    }
  }
  ++frame_;
}
