// Silent playback timed on the unscaled game clock.
#include "engine/audio/SilentBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace engine {

// Turns a handle into its slot, or null when the index is out of range or the slot has since been
// given to a newer sound. Stop and IsPlaying go through it, so an old handle cannot affect the
// sound that replaced it.
const SilentBackend::Slot* SilentBackend::Find(AudioVoice voice) const {
  if (voice.slot < 0 || static_cast<size_t>(voice.slot) >= slots_.size()) return nullptr;
  const Slot& s = slots_[voice.slot];
  return s.generation == voice.generation ? &s : nullptr;
}

AudioVoice SilentBackend::Play(const AudioClip& clip, bool loop, float) {
  const double now = Time::unscaledTime();
  size_t index = 0;
  while (index < slots_.size()) {
    const Slot& s = slots_[index];
    // A one-shot past its end frees its slot here without Stop; a looping voice holds its slot
    // until stopped.
    if (!s.active || (!s.loop && now >= s.endsAt)) break;
    ++index;
  }
  if (index == slots_.size()) slots_.emplace_back();
  Slot& slot = slots_[index];
  ++slot.generation;
  slot.active = true;
  slot.loop = loop;
  // Started at 10.0 with a length of 2.5, a one-shot stops counting as playing at exactly 12.5.
  slot.endsAt = now + clip.length;
  ++plays_[clip.name];
  return {static_cast<int>(index), slot.generation};
}

int SilentBackend::plays(std::string_view clipName) const {
  auto it = plays_.find(clipName);
  return it == plays_.end() ? 0 : it->second;
}

void SilentBackend::Stop(AudioVoice voice) {
  if (Find(voice)) slots_[voice.slot].active = false;
}

bool SilentBackend::IsPlaying(AudioVoice voice) const {
  const Slot* s = Find(voice);
  return s && s->active && (s->loop || Time::unscaledTime() < s->endsAt);
}

}  // namespace engine
