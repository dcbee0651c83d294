// Sound output through SDL_mixer on a real audio device.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class MixerBackend : public AudioBackend {
 public:
  // Nothing, with `error` saying why, when no audio device opens.
  static std::unique_ptr<MixerBackend> Open(std::string* error);
  ~MixerBackend() override;

  bool silent() const override { return false; }
  std::shared_ptr<void> Decode(std::string_view bytes, std::string* error) override;
  float DecodedLength(const std::shared_ptr<void>& samples) const override;
  AudioVoice Play(const AudioClip& clip, bool loop, float volume) override;
  void SetVolume(AudioVoice voice, float volume) override;
  void Stop(AudioVoice voice) override;
  bool IsPlaying(AudioVoice voice) const override;

 private:
  MixerBackend() = default;
  bool Owns(AudioVoice voice) const;

  int frequency_ = 0;
  int channels_ = 0;
  int bytesPerSample_ = 0;
};

}  // namespace engine
