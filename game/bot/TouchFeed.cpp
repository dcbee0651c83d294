// The touch feed: the platform's touches, then played-back ones, then the bot's, in that order.
#include "game/bot/TouchFeed.h"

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
  return record_ != nullptr;
}

void TouchFeed::PollEvents(engine::PlatformEvents& out) {
  inner_.PollEvents(out);
  while (next_ < script_.size() && script_[next_].frame <= frame_) out.pointers.push_back(script_[next_++].input);
  out.pointers.insert(out.pointers.end(), pushed_.begin(), pushed_.end());
  pushed_.clear();
  if (record_) {
    for (const engine::PointerInput& p : out.pointers) {
      const std::string line = TouchScript::Format({frame_, p}) + "\n";
      std::fwrite(line.data(), 1, line.size(), record_);
    }
    // Every frame's touches reach the disk, so a run that is killed leaves a whole file up to its last frame.
    if (!out.pointers.empty()) std::fflush(record_);
  }
  ++frame_;
}
