// A sound emitter on a scene object: one clip played (or looped) at a time, plus overlapping one-shots.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  bool loop = false;
  bool playOnAwake = false;

  ~AudioSource() override;

  float volume() const { return volume_; }
  // 0..1; sounds already playing follow.
  void SetVolume(float volume);

  // Starts `clip` from the beginning, replacing what Play started before.
  void Play();
  // Stops the clip and every one-shot.
  void Stop();
  // Plays `oneShot` once on top of whatever plays, at volume x volumeScale.
  void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);

  // Whether anything of this source is still sounding.
  bool isPlaying() const;
  // How many sounds of this source are sounding now (the clip and the one-shots).
  int voicesPlaying() const;
  // How many one-shots of `clip` are sounding now.
  int voicesOf(const AudioClip& clip) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Voice {
    AudioVoice voice;
    std::shared_ptr<const AudioClip> clip;  // kept alive while it sounds
    float scale = 1.0f;
  };
  void DropFinished();

  float volume_ = 1.0f;
  Voice main_;
  std::vector<Voice> oneShots_;
};

}  // namespace engine
