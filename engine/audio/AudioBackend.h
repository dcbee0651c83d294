// What the audio sources need from a sound output: start, stop, volume and whether a sound still plays.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct AudioClip;

// One playing sound; it reads as finished once its slot has been reused.
struct AudioVoice {
  int slot = -1;
  uint32_t generation = 0;
  bool valid() const { return slot >= 0; }
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual bool silent() const = 0;
  // The backend's decoded form of a file; empty when it keeps none. Sets `error` on failure.
  virtual std::shared_ptr<void> Decode(std::string_view bytes, std::string* error) = 0;
  // Length in seconds of decoded samples, or 0 when unknown.
  virtual float DecodedLength(const std::shared_ptr<void>& samples) const = 0;
  // An invalid voice when nothing could be started.
  virtual AudioVoice Play(const AudioClip& clip, bool loop, float volume) = 0;
  virtual void SetVolume(AudioVoice voice, float volume) = 0;
  virtual void Stop(AudioVoice voice) = 0;
  virtual bool IsPlaying(AudioVoice voice) const = 0;
};

}  // namespace engine
