// Voices summed frame by frame; a Vorbis voice decodes and resamples a block at a time as it plays.
#include "engine/audio/VoiceMixer.h"

#include <algorithm>
#include <cstring>

#include <SDL2/SDL.h>
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace engine {
namespace {

// Frames decoded or mixed per step of a Vorbis voice.
constexpr int kBlock = 512;

// What Decode hands back: the whole clip at the mixer's rate (WAV), or the file itself (Vorbis).
struct Clip {
  int channels = 1;           // 1 or 2
  std::vector<float> pcm;     // interleaved frames at the mixer's rate
  // Non-empty marks a Vorbis clip: Play and Mix choose their path by it, and pcm then stays empty.
  // Decoders read these bytes in place, so the clip must outlive them.
  std::string vorbis;         // the Ogg file, decoded by each voice that plays it
  int vorbisFrequency = 0;
  float length = 0.0f;        // seconds
};

const char* VorbisError(int code) {
  switch (code) {
    case VORBIS_outofmem: return "out of memory";
    case VORBIS_feature_not_supported: return "a Vorbis feature the decoder lacks";
    case VORBIS_too_many_channels: return "more channels than the decoder takes";
    case VORBIS_unexpected_eof: return "the Ogg file is cut short";
    case VORBIS_invalid_setup:
    case VORBIS_invalid_stream: return "the Vorbis stream is corrupt";
    default: return "the Ogg pages do not hold a Vorbis stream";
  }
}

std::string WithCode(const char* what, int code) { return std::string(what) + " (decoder error " + std::to_string(code) + ")"; }

}  // namespace

// One slot of the mixer. When a clip runs out, Mix only clears `playing`; the decoder, resampler
// and samples stay until Play reuses the slot or the mixer is destroyed. `generation` counts the
// sounds started here, so a handle to an earlier one stops matching.
struct VoiceMixer::Voice {
  uint32_t generation = 0;
  bool playing = false;
  bool loop = false;
  float volume = 1.0f;
  std::shared_ptr<void> samples;  // kept while the slot holds it: let go on the game's thread, never in Mix
  // Points into `samples`, so it is valid only while that reference is held.
  const Clip* clip = nullptr;
  size_t frame = 0;  // the next frame of a WAV clip
  stb_vorbis* decoder = nullptr;
  SDL_AudioStream* resampler = nullptr;  // the Vorbis clip's rate to the mixer's
  bool decoded = false;                  // every Vorbis frame is in the resampler
  std::array<float, kBlock * kChannels> block{};

  // Closes the decoder before letting go of the samples, because it reads the file bytes they
  // hold. The pointers are nulled, so calling it again is harmless.
  void Release() {
    if (decoder) stb_vorbis_close(decoder);
    if (resampler) SDL_FreeAudioStream(resampler);
    decoder = nullptr;
    resampler = nullptr;
    samples.reset();
    clip = nullptr;
    playing = false;
  }
  ~Voice() { Release(); }

  // Adds up to `frames` frames at `out`; false once the clip has ended.
  bool MixPcm(float* out, int frames) {
    const size_t total = clip->pcm.size() / clip->channels;
    const float* pcm = clip->pcm.data();
    for (int i = 0; i < frames; ++i) {
      // Checked before each read, so a looping clip of three frames plays 0, 1, 2, 0 within one
      // call. The test for zero frames keeps an empty looping clip from reading past its data.
      if (frame >= total) {
        if (!loop || total == 0) return false;
        frame = 0;
      }
      const float left = pcm[frame * clip->channels] * volume;
      // A mono sample goes to both sides at the same level.
      const float right = clip->channels == 2 ? pcm[frame * 2 + 1] * volume : left;
      out[i * 2] += left;
      out[i * 2 + 1] += right;
      ++frame;
    }
    return true;
  }

  // Mixes in steps of at most kBlock frames: a request for 1200 runs as 512, 512 and 176. Each
  // step first tops up the resampler from the decoder, then takes its output; a false result ends
  // the voice, as in MixPcm.
  bool MixVorbis(float* out, int frames) {
    const int bytesPerFrame = clip->channels * static_cast<int>(sizeof(float));
    while (frames > 0) {
      const int n = std::min(frames, kBlock);
      bool restarted = false;
      while (!decoded && SDL_AudioStreamAvailable(resampler) < n * bytesPerFrame) {
        const int got = stb_vorbis_get_samples_float_interleaved(decoder, clip->channels, block.data(),
                                                                 static_cast<int>(block.size()));
        if (got > 0) {
          SDL_AudioStreamPut(resampler, block.data(), got * bytesPerFrame);
          restarted = false;
        } else if (loop && !restarted) {
          // The loop goes on through the resampler, so the seam has no gap.
          stb_vorbis_seek_start(decoder);
          // Stays set until the decoder yields frames again, so a stream that gives nothing even
          // after a rewind is finished off below instead of being rewound forever.
          restarted = true;
        } else {
          // The resampler keeps its last frames back until later input pushes them out.
          block.fill(0.0f);
          SDL_AudioStreamPut(resampler, block.data(), static_cast<int>(block.size() / kChannels) * bytesPerFrame);
          SDL_AudioStreamFlush(resampler);
          decoded = true;
        }
      }
      // The block can be reused for output because the resampler has already copied the decoded
      // frames. An error result of -1 divides to 0 frames and so ends the voice.
      const int got = SDL_AudioStreamGet(resampler, block.data(), n * bytesPerFrame) / bytesPerFrame;
      for (int i = 0; i < got; ++i) {
        const float left = block[i * clip->channels] * volume;
        const float right = clip->channels == 2 ? block[i * 2 + 1] * volume : left;
        out[i * 2] += left;
        out[i * 2 + 1] += right;
      }
      // A short read comes after the tail has been added, so the last partial block is still
      // heard.
      if (got < n) return false;
      out += n * 2;
      frames -= n;
    }
    return true;
  }
};

VoiceMixer::VoiceMixer(int frequency) : frequency_(frequency) {
  for (auto& v : voices_) v = std::make_unique<Voice>();
}

VoiceMixer::~VoiceMixer() = default;

// Picks the format from the leading bytes, not from a file name. It reads only frequency_ and
// touches no voice, so it can run while Mix is working on the device's thread.
std::shared_ptr<void> VoiceMixer::Decode(std::string_view bytes, std::string* error) const {
  auto clip = std::make_shared<Clip>();
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return nullptr;
  };
  if (bytes.size() >= 4 && bytes.substr(0, 4) == "OggS") {
    int code = 0;
    stb_vorbis* decoder = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                 static_cast<int>(bytes.size()), &code, nullptr);
    if (!decoder) return fail(WithCode(VorbisError(code), code));
    const stb_vorbis_info info = stb_vorbis_get_info(decoder);
    const unsigned frames = stb_vorbis_stream_length_in_samples(decoder);
    // A first block proves the audio packets decode, not just the headers.
    std::array<float, kBlock * kChannels> block;
    if (info.channels >= 1 && info.channels <= 2) {
      stb_vorbis_get_samples_float_interleaved(decoder, info.channels, block.data(), static_cast<int>(block.size()));
    }
    // Read before the close, which frees the decoder. It is judged only after the channel check,
    // since no block was decoded for an unsupported channel count.
    code = stb_vorbis_get_error(decoder);
    stb_vorbis_close(decoder);
    if (info.channels < 1 || info.channels > 2 || info.sample_rate == 0) {
      return fail("the Vorbis stream has " + std::to_string(info.channels) + " channels at " +
                  std::to_string(info.sample_rate) + " Hz");
    }
    if (code != VORBIS__no_error) return fail(WithCode(VorbisError(code), code));
    clip->channels = info.channels;
    clip->vorbis.assign(bytes);
    clip->vorbisFrequency = static_cast<int>(info.sample_rate);
    clip->length = static_cast<float>(static_cast<double>(frames) / info.sample_rate);
    return clip;
  }
  // The size test must come first: substr throws when its start lies beyond the end of the bytes.
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
    return fail("not a WAV or Ogg Vorbis file");
  }
  SDL_AudioSpec wavFormat{};
  Uint8* wav = nullptr;
  Uint32 length = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 hands `rw` to the loader, which closes it on failure as well.
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &wavFormat, &wav, &length)) return fail(SDL_GetError());
  // Anything beyond mono is converted to stereo, so a six-channel file ends up with 2.
  clip->channels = wavFormat.channels == 1 ? 1 : 2;
  // Converted whole, once: to float samples at the mixer's rate.
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS,
                        static_cast<Uint8>(clip->channels), frequency_) < 0) {
    std::string why = SDL_GetError();
    SDL_FreeWAV(wav);
    return fail("the WAV samples do not convert: " + why);
  }
  // The conversion runs in place and may grow the data on the way, so the buffer is len_mult times
  // the source size.
  std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(work.data(), wav, length);
  SDL_FreeWAV(wav);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(length);
  if (SDL_ConvertAudio(&cvt) != 0 && cvt.needed) return fail(std::string("the WAV samples do not convert: ") + SDL_GetError());
  // len_cvt is the size after conversion; when none was needed, the source size still holds.
  const int converted = cvt.needed ? cvt.len_cvt : cvt.len;
  clip->pcm.resize(static_cast<size_t>(converted) / sizeof(float));
  std::memcpy(clip->pcm.data(), work.data(), clip->pcm.size() * sizeof(float));
  // Counted in frames at the mixer's rate: 88200 stereo floats are 44100 frames, or one second at
  // 44100 Hz.
  clip->length = static_cast<float>(static_cast<double>(clip->pcm.size() / clip->channels) / frequency_);
  return clip;
}

float VoiceMixer::DecodedLength(const std::shared_ptr<void>& samples) const {
  // The type is erased, so `samples` must be null or come from this class's Decode.
  const auto* clip = static_cast<const Clip*>(samples.get());
  return clip ? clip->length : 0.0f;
}

// Null for an index outside the slots or for a handle whose slot has since started another sound.
// A voice that ended by itself is still found, so callers check `playing` where it matters.
VoiceMixer::Voice* VoiceMixer::Find(AudioVoice voice) {
  if (voice.slot < 0 || voice.slot >= kVoices) return nullptr;
  Voice& v = *voices_[voice.slot];
  return v.generation == voice.generation ? &v : nullptr;
}

const VoiceMixer::Voice* VoiceMixer::Find(AudioVoice voice) const {
  return const_cast<VoiceMixer*>(this)->Find(voice);
}

// Takes the first slot not playing, and returns a default handle when there are no samples, no
// free slot or no decoder. The caller must keep Mix from running meanwhile, as SdlAudioBackend
// does with the device lock.
AudioVoice VoiceMixer::Play(const std::shared_ptr<void>& samples, bool loop, float volume) {
  const auto* clip = static_cast<const Clip*>(samples.get());
  if (!clip) return {};
  auto free = std::find_if(voices_.begin(), voices_.end(), [](const auto& v) { return !v->playing; });
  if (free == voices_.end()) return {};
  Voice& v = **free;
  // Frees what the slot's previous sound left behind, here rather than in Mix.
  v.Release();
  if (!clip->vorbis.empty()) {
    int code = 0;
    v.decoder = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(clip->vorbis.data()),
                                       static_cast<int>(clip->vorbis.size()), &code, nullptr);
    v.resampler = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(clip->channels), clip->vorbisFrequency,
                                     AUDIO_F32SYS, static_cast<Uint8>(clip->channels), frequency_);
    if (!v.decoder || !v.resampler) {
      v.Release();
      return {};
    }
  }
  // Reached only once nothing can fail any more; from here on, handles to the slot's previous
  // sound are stale.
  ++v.generation;
  v.samples = samples;
  v.clip = clip;
  v.loop = loop;
  v.volume = std::clamp(volume, 0.0f, 1.0f);
  v.frame = 0;
  v.decoded = false;
  v.playing = true;
  return {static_cast<int>(free - voices_.begin()), v.generation};
}

void VoiceMixer::SetVolume(AudioVoice voice, float volume) {
  if (Voice* v = Find(voice)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

void VoiceMixer::Stop(AudioVoice voice) {
  if (Voice* v = Find(voice); v && v->playing) v->Release();
}

bool VoiceMixer::IsPlaying(AudioVoice voice) const {
  const Voice* v = Find(voice);
  return v && v->playing;
}

void VoiceMixer::Mix(float* out, int frames) {
  // Voices add to the buffer, so it has to start at zero.
  std::memset(out, 0, sizeof(float) * kChannels * static_cast<size_t>(frames));
  for (auto& voice : voices_) {
    Voice& v = *voice;
    if (!v.playing) continue;
    v.playing = v.clip->vorbis.empty() ? v.MixPcm(out, frames) : v.MixVorbis(out, frames);
  }
  // Clipped once, after all voices are in: 0.8 + 0.7 - 0.6 gives 0.9, where clipping after each
  // voice would give 0.4.
  for (int i = 0; i < frames * kChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
