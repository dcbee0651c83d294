// The device thread mixes under SDL's device lock; the game's calls take the same lock.
#include "engine/audio/SdlAudioBackend.h"

#include <SDL2/SDL.h>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

// Holds the device's lock for one call from the game's thread.
class Locked {
 public:
  explicit Locked(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
  ~Locked() { SDL_UnlockAudioDevice(device_); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  auto backend = std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend());
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = VoiceMixer::kChannels;
  want.samples = 1024;
  want.callback = [](void* self, Uint8* stream, int bytes) { static_cast<SdlAudioBackend*>(self)->Fill(stream, bytes); };
  want.userdata = backend.get();
  // The device's own rate is taken as it is: clips are converted to it once, at load.
  SDL_AudioSpec have{};
  backend->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (backend->device_ == 0) {
    if (error) *error = SDL_GetError();
    // The audio subsystem stays up until the process ends: shutting it down joins its device-polling
    // thread, which sleeps a tenth of a second at a time, and the open is never tried again.
    return nullptr;
  }
  // The device opens paused, so the callback never sees the backend before its mixer exists.
  backend->mixer_ = std::make_unique<VoiceMixer>(have.freq);
  SDL_PauseAudioDevice(backend->device_, 0);
  return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Fill(uint8_t* stream, int bytes) {
  mixer_->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float) * VoiceMixer::kChannels));
}

std::shared_ptr<void> SdlAudioBackend::Decode(std::string_view bytes, std::string* error) {
  return mixer_->Decode(bytes, error);
}

float SdlAudioBackend::DecodedLength(const std::shared_ptr<void>& samples) const {
  return mixer_->DecodedLength(samples);
}

AudioVoice SdlAudioBackend::Play(const AudioClip& clip, bool loop, float volume) {
  Locked lock(device_);
  return mixer_->Play(clip.samples, loop, volume);
}

void SdlAudioBackend::SetVolume(AudioVoice voice, float volume) {
  Locked lock(device_);
  mixer_->SetVolume(voice, volume);
}

void SdlAudioBackend::Stop(AudioVoice voice) {
  Locked lock(device_);
  mixer_->Stop(voice);
}

bool SdlAudioBackend::IsPlaying(AudioVoice voice) const {
  Locked lock(device_);
  return mixer_->IsPlaying(voice);
}

}  // namespace engine
