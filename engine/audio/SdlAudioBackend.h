// Sound output on SDL's own audio device: the device's callback mixes the game's voices.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/VoiceMixer.h"

namespace engine {

class SdlAudioBackend : public AudioBackend {
 public:
  // Nothing, with `error` saying why, when no audio device opens.
  static std::unique_ptr<SdlAudioBackend> Open(std::string* error);
  ~SdlAudioBackend() override;

  bool silent() const override { return false; }
  std::shared_ptr<void> Decode(std::string_view bytes, std::string* error) override;
  float DecodedLength(const std::shared_ptr<void>& samples) const override;
  AudioVoice Play(const AudioClip& clip, bool loop, float volume) override;
  void SetVolume(AudioVoice voice, float volume) override;
  void Stop(AudioVoice voice) override;
  bool IsPlaying(AudioVoice voice) const override;

 private:
  SdlAudioBackend() = default;
  void Fill(uint8_t* stream, int bytes);

  uint32_t device_ = 0;
  std::unique_ptr<VoiceMixer> mixer_;
};

}  // namespace engine
