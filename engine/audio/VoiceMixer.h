// The game's voices mixed into one stereo float stream: WAV clips decoded once at load, Ogg Vorbis
// clips decoded as they play. No device of its own: SdlAudioBackend feeds a device from Mix.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class VoiceMixer {
 public:
  // As many sounds as may play at once; a further one does not start.
  static constexpr int kVoices = 32;
  static constexpr int kChannels = 2;

  explicit VoiceMixer(int frequency);
  ~VoiceMixer();
  VoiceMixer(const VoiceMixer&) = delete;
  VoiceMixer& operator=(const VoiceMixer&) = delete;

  int frequency() const { return frequency_; }

  // A clip's samples as Play takes them; empty, with `error` saying why, when the bytes do not decode.
  std::shared_ptr<void> Decode(std::string_view bytes, std::string* error) const;
  float DecodedLength(const std::shared_ptr<void>& samples) const;

  AudioVoice Play(const std::shared_ptr<void>& samples, bool loop, float volume);
  void SetVolume(AudioVoice voice, float volume);
  void Stop(AudioVoice voice);
  bool IsPlaying(AudioVoice voice) const;

  // Writes `frames` stereo frames (left, right) of every playing voice, summed and clipped to -1..1.
  // Allocates nothing and frees nothing: it runs on the device's thread.
  void Mix(float* out, int frames);

 private:
  struct Voice;
  Voice* Find(AudioVoice voice);
  const Voice* Find(AudioVoice voice) const;

  int frequency_;
  std::array<std::unique_ptr<Voice>, kVoices> voices_;
};

}  // namespace engine
