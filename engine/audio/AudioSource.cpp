// Audio source voices on the chosen backend.
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"

namespace engine {

// Goes through Stop so the voices are halted before the clip references they hold are released.
AudioSource::~AudioSource() { Stop(); }

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  // With nothing started, the new volume is only stored, so setting it never opens the audio
  // device; the next Play picks it up.
  if (!main_.voice.valid() && oneShots_.empty()) return;
  AudioBackend& backend = AudioDevice::Get();
  if (main_.voice.valid()) backend.SetVolume(main_.voice, volume_);
  for (const Voice& v : oneShots_) backend.SetVolume(v.voice, volume_ * v.scale);
}

void AudioSource::Play() {
  AudioBackend& backend = AudioDevice::Get();
  if (main_.voice.valid()) backend.Stop(main_.voice);
  // Cleared before the null check, so Play without a clip still ends the previous sound.
  main_ = {};
  if (!clip) return;
  main_.voice = backend.Play(*clip, loop, volume_);
  // Holds its own reference, so reassigning the public clip can't free samples still sounding.
  main_.clip = clip;
}

void AudioSource::Stop() {
  if (!main_.voice.valid() && oneShots_.empty()) return;
  AudioBackend& backend = AudioDevice::Get();
  if (main_.voice.valid()) backend.Stop(main_.voice);
  for (const Voice& v : oneShots_) backend.Stop(v.voice);
  main_ = {};
  oneShots_.clear();
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  if (!oneShot) return;
  // Finished one-shots are otherwise kept until Stop, so the counting methods ask the backend
  // about each voice.
  DropFinished();
  AudioBackend& backend = AudioDevice::Get();
  const float scale = std::max(volumeScale, 0.0f);
  // Only the played volume is capped; the stored scale isn't. Volume 0.5 with scale 3 plays at 1,
  // and lowering volume to 0.2 later gives 0.6.
  AudioVoice voice = backend.Play(*oneShot, false, std::min(volume_ * scale, 1.0f));
  if (voice.valid()) oneShots_.push_back({voice, std::move(oneShot), scale});
}

void AudioSource::DropFinished() {
  AudioBackend& backend = AudioDevice::Get();
  std::erase_if(oneShots_, [&](const Voice& v) { return !backend.IsPlaying(v.voice); });
}

bool AudioSource::isPlaying() const { return voicesPlaying() > 0; }

int AudioSource::voicesPlaying() const {
  if (!main_.voice.valid() && oneShots_.empty()) return 0;
  const AudioBackend& backend = AudioDevice::Get();
  int n = main_.voice.valid() && backend.IsPlaying(main_.voice) ? 1 : 0;
  for (const Voice& v : oneShots_) n += backend.IsPlaying(v.voice) ? 1 : 0;
  return n;
}

int AudioSource::voicesOf(const AudioClip& clip) const {
  if (oneShots_.empty()) return 0;
  const AudioBackend& backend = AudioDevice::Get();
  int n = 0;
  for (const Voice& v : oneShots_) n += v.clip.get() == &clip && backend.IsPlaying(v.voice) ? 1 : 0;
  return n;
}

void AudioSource::OnEnable() {
  // Runs on every enable, restarting the clip from its beginning since OnDisable stopped it.
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
