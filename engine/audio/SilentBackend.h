// The sound output of machines without an audio device: plays nothing but keeps time like a real one.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentBackend : public AudioBackend {
 public:
  bool silent() const override { return true; }
  std::shared_ptr<void> Decode(std::string_view, std::string*) override { return nullptr; }
  float DecodedLength(const std::shared_ptr<void>&) const override { return 0.0f; }
  AudioVoice Play(const AudioClip& clip, bool loop, float volume) override;
  void SetVolume(AudioVoice, float) override {}
  void Stop(AudioVoice voice) override;
  bool IsPlaying(AudioVoice voice) const override;

  // How many times a clip (by its name) was started since the count was last cleared: what tests read.
  int plays(std::string_view clipName) const;
  void ClearPlays() { plays_.clear(); }
  // Silences every voice at once: a test's clock starts again from zero, and a voice timed on the clock
  // of an earlier run would otherwise go on sounding into it.
  void StopAll() {
    for (Slot& slot : slots_) slot.active = false;
  }

 private:
  struct Slot {
    uint32_t generation = 0;
    bool active = false;
    bool loop = false;
    double endsAt = 0.0;  // unscaled seconds: sound does not slow down with the game clock
  };
  const Slot* Find(AudioVoice voice) const;

  std::vector<Slot> slots_;
  std::map<std::string, int, std::less<>> plays_;
};

}  // namespace engine
