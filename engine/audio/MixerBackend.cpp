// SDL_mixer channels as voices; a channel's finish count tells a voice from a later sound on it.
#include "engine/audio/MixerBackend.h"

#include <algorithm>
#include <array>
#include <atomic>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

// Plays decoded chunks on a fixed set of SDL_mixer channels. Open starts the audio system,
// installs the finish callback and records the format the device really uses, which DecodedLength
// relies on. Play hands out a channel number paired with that channel's finish count, and the
// later calls on a voice compare the count through Owns before touching the channel.
constexpr int kChannels = 32;

// Written from SDL's audio thread when a channel finishes or is halted.
std::array<std::atomic<uint32_t>, kChannels> g_finished{};

void OnChannelFinished(int channel) {
  if (channel >= 0 && channel < kChannels) g_finished[channel].fetch_add(1);
}

// Rounds to the nearest mixer step: with a maximum of 128, 0.3 gives 38.4 and becomes 38.
int MixVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

std::unique_ptr<MixerBackend> MixerBackend::Open(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    if (error) *error = Mix_GetError();
    Mix_Quit();
    // The audio subsystem stays up until the process ends: shutting it down joins its device-polling
    // thread, which sleeps a tenth of a second at a time, and the open is never tried again.
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  Mix_ChannelFinished(OnChannelFinished);
  auto backend = std::unique_ptr<MixerBackend>(new MixerBackend());
  Uint16 format = 0;
  Mix_QuerySpec(&backend->frequency_, &format, &backend->channels_);
  backend->bytesPerSample_ = SDL_AUDIO_BITSIZE(format) / 8;
  return backend;
}

MixerBackend::~MixerBackend() {
  // Channels are halted while the callback is still installed, so their finish counts advance; the
  // rest undoes Open in reverse order.
  Mix_HaltChannel(-1);
  Mix_ChannelFinished(nullptr);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<void> MixerBackend::Decode(std::string_view bytes, std::string* error) {
  // The stream reads the caller's bytes in place; the 1 below makes the loader close it, and the
  // chunk keeps its own converted samples.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) {
    if (error) *error = Mix_GetError();
    return nullptr;
  }
  // Freeing a chunk halts the channels still playing it.
  return std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
}

float MixerBackend::DecodedLength(const std::shared_ptr<void>& samples) const {
  const auto* chunk = static_cast<const Mix_Chunk*>(samples.get());
  const int frameBytes = channels_ * bytesPerSample_;
  if (!chunk || frequency_ <= 0 || frameBytes <= 0) return 0.0f;
  // `alen` counts bytes in the device's format: 176400 bytes of 16-bit stereo are 44100 frames, or
  // 1 second at 44100 Hz.
  return static_cast<float>(static_cast<double>(chunk->alen / frameBytes) / frequency_);
}

bool MixerBackend::Owns(AudioVoice voice) const {
  // A voice taken at count 5 stops matching once its sound ends and the count becomes 6, even if
  // the channel is already playing something else.
  return voice.slot >= 0 && voice.slot < kChannels && g_finished[voice.slot].load() == voice.generation;
}

AudioVoice MixerBackend::Play(const AudioClip& clip, bool loop, float volume) {
  auto* chunk = static_cast<Mix_Chunk*>(clip.samples.get());
  if (!chunk) return {};
  // A clip short enough to end before the count is read only reads as finished a little early.
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  // With all channels busy the mixer returns -1, and the caller gets an invalid voice.
  if (channel < 0 || channel >= kChannels) return {};
  Mix_Volume(channel, MixVolume(volume));
  return {channel, g_finished[channel].load()};
}

void MixerBackend::SetVolume(AudioVoice voice, float volume) {
  if (Owns(voice)) Mix_Volume(voice.slot, MixVolume(volume));
}

void MixerBackend::Stop(AudioVoice voice) {
  if (Owns(voice)) Mix_HaltChannel(voice.slot);
}

bool MixerBackend::IsPlaying(AudioVoice voice) const { return Owns(voice) && Mix_Playing(voice.slot) != 0; }

}  // namespace engine
