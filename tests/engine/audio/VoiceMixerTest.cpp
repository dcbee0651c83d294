// The voice mixer called directly, as the sound device's thread calls it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/VoiceMixer.h"

namespace engine {
namespace {

// Feeds the mixer sounds whose samples are known and compares the frames it writes with sums
// worked out by hand. Short WAV files are built in memory, decoded into clips, started as voices
// and mixed by direct calls, so the voices move on by exactly the frames a test asks for. An Ogg
// music file covers streaming length, looping and rate conversion, and its damaged pieces serve as
// input that must be refused. The order of calls matters: a clip is decoded before it is played,
// and what a voice does shows up in the next mix.
const std::filesystem::path kSounds = std::filesystem::path(BRIGADE_ASSETS_DIR) / "Sound";

// A file that can't be opened yields an empty string rather than an error, so a missing asset
// shows up later as a failed decode.
std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Low byte first, as RIFF files store numbers: 0x1234 is appended as 34 12. Appending a list of
// two chars keeps zero bytes, which a C string would end at.
void Put16(std::string& b, uint16_t v) { b.append({static_cast<char>(v & 0xff), static_cast<char>(v >> 8)}); }
void Put32(std::string& b, uint32_t v) {
  Put16(b, static_cast<uint16_t>(v & 0xffff));
  Put16(b, static_cast<uint16_t>(v >> 16));
}

// A 16-bit PCM WAV file of the given samples (interleaved when stereo).
std::string Wav(const std::vector<int16_t>& samples, int channels = 1, int rate = 22050, uint16_t format = 1) {
  std::string b = "RIFF";
  // The RIFF size leaves out the first 8 bytes of the file: 4 for "WAVE", 24 for the format chunk
  // and 8 for the data chunk's header make 36, plus two bytes a sample.
  Put32(b, static_cast<uint32_t>(36 + samples.size() * 2));
  b += "WAVEfmt ";
  Put32(b, 16);
  Put16(b, format);
  Put16(b, static_cast<uint16_t>(channels));
  Put32(b, static_cast<uint32_t>(rate));
  Put32(b, static_cast<uint32_t>(rate * channels * 2));
  Put16(b, static_cast<uint16_t>(channels * 2));
  Put16(b, 16);
  b += "data";
  Put32(b, static_cast<uint32_t>(samples.size() * 2));
  // The cast keeps the bit pattern of negative samples: -4096 becomes 0xF000.
  for (int16_t s : samples) Put16(b, static_cast<uint16_t>(s));
  return b;
}

// `frames` frames of one level: 8192 is a quarter of full scale.
std::vector<int16_t> Level(int16_t level, int frames) { return std::vector<int16_t>(static_cast<size_t>(frames), level); }

// The mixer at the clips' own rate, so every frame it writes is a sum of the clips' samples.
struct MixerAtClipRate : ::testing::Test {
  VoiceMixer mixer{22050};
  std::vector<float> out;

  // EXPECT lets the helper return its value, so a failed decode still hands a null clip to the
  // test.
  std::shared_ptr<void> Clip(const std::string& bytes) {
    std::string error;
    auto clip = mixer.Decode(bytes, &error);
    EXPECT_TRUE(clip) << error;
    return clip;
  }
  // Mixes `frames` frames; returns the left and right of frame `at`.
  std::pair<float, float> Mix(int frames, int at = 0) {
    // 99 lies far outside the range of mixed sound, so a mixer that added to the buffer or left
    // part of it untouched would be noticed.
    out.assign(static_cast<size_t>(frames) * 2, 99.0f);
    mixer.Mix(out.data(), frames);
    // Frames are interleaved left and right, and `at` must be below `frames`.
    return {out[at * 2], out[at * 2 + 1]};
  }
};

TEST_F(MixerAtClipRate, VoicesAddUpAtTheirVolumesAndClipAtFullScale) {
  auto quarter = Clip(Wav(Level(8192, 1000)));
  std::vector<int16_t> stereo;
  for (int i = 0; i < 1000; ++i) stereo.insert(stereo.end(), {4096, -4096});
  auto split = Clip(Wav(stereo, 2));
  EXPECT_EQ(Mix(10), std::make_pair(0.0f, 0.0f)) << "nothing playing is silence, not what was in the buffer";

  const AudioVoice a = mixer.Play(quarter, false, 1.0f);
  const AudioVoice b = mixer.Play(split, false, 0.5f);
  ASSERT_TRUE(a.valid() && b.valid());
  // A mono clip sounds the same on both sides; a stereo one keeps its sides.
  auto [left, right] = Mix(10, 9);
  // 8192 / 32768 is 0.25 at full volume; the stereo clip's 4096 is 0.125, halved by its volume to
  // 0.0625 and negative on the right.
  EXPECT_FLOAT_EQ(left, 0.25f + 0.0625f);
  EXPECT_FLOAT_EQ(right, 0.25f - 0.0625f);

  mixer.SetVolume(a, 0.5f);
  mixer.SetVolume(b, 7.0f);  // held to full volume
  std::tie(left, right) = Mix(10);
  EXPECT_FLOAT_EQ(left, 0.125f + 0.125f);
  EXPECT_FLOAT_EQ(right, 0.125f - 0.125f);

  for (int i = 0; i < 5; ++i) mixer.Play(quarter, false, 1.0f);
  std::tie(left, right) = Mix(10);
  EXPECT_FLOAT_EQ(left, 1.0f) << "1.375 clipped";
  EXPECT_FLOAT_EQ(right, 1.0f) << "1.125 clipped";
}

TEST_F(MixerAtClipRate, AOneShotEndsWithItsClipAndALoopStartsOverUntilStopped) {
  std::vector<int16_t> ramp;
  // A different level in each frame tells which frame was played. The highest, 99 * 128 = 12672,
  // fits 16 bits, and two voices together stay below full scale.
  for (int i = 0; i < 100; ++i) ramp.push_back(static_cast<int16_t>(i * 128));
  auto clip = Clip(Wav(ramp));
  const AudioVoice once = mixer.Play(clip, false, 1.0f);
  const AudioVoice looped = mixer.Play(clip, true, 1.0f);
  // One call runs past the clip's 100 frames, so the loop has to wrap in the middle of a buffer:
  // output frame 149 is clip frame 49.
  Mix(150);
  EXPECT_FLOAT_EQ(out[99 * 2], 2.0f * 99 * 128 / 32768.0f);
  EXPECT_FLOAT_EQ(out[100 * 2], 0.0f) << "the loop is back at its first frame, the one-shot is over";
  EXPECT_FLOAT_EQ(out[149 * 2], 49 * 128 / 32768.0f);
  EXPECT_FALSE(mixer.IsPlaying(once));
  EXPECT_TRUE(mixer.IsPlaying(looped));

  mixer.Stop(looped);
  EXPECT_FALSE(mixer.IsPlaying(looped));
  EXPECT_EQ(Mix(10, 5), std::make_pair(0.0f, 0.0f));
}

TEST_F(MixerAtClipRate, AtMostAllVoicesSoundAndAFreedSlotForgetsItsOldVoice) {
  auto clip = Clip(Wav(Level(8192, 100)));
  std::vector<AudioVoice> voices;
  for (int i = 0; i < VoiceMixer::kVoices; ++i) voices.push_back(mixer.Play(clip, true, 0.01f));
  for (const AudioVoice& v : voices) EXPECT_TRUE(v.valid());
  EXPECT_FALSE(mixer.Play(clip, false, 1.0f).valid()) << "one more than the voices";

  mixer.Stop(voices[3]);
  const AudioVoice next = mixer.Play(clip, false, 1.0f);
  ASSERT_TRUE(next.valid());
  // With the other slots still looping, the new voice must take the freed one, which is what makes
  // the stale handle below a real test.
  EXPECT_EQ(next.slot, voices[3].slot);
  // The old voice's handle reaches nothing on the reused slot.
  mixer.Stop(voices[3]);
  mixer.SetVolume(voices[3], 0.0f);
  EXPECT_FALSE(mixer.IsPlaying(voices[3]));
  EXPECT_TRUE(mixer.IsPlaying(next));
  // 31 loops at 0.0025 each give 0.0775, and the new voice adds 0.25. Had the old handle's zero
  // volume reached the new voice, the 0.25 would be missing.
  EXPECT_NEAR(Mix(1).first, 31 * 0.01f * 0.25f + 0.25f, 1e-5f);
}

TEST_F(MixerAtClipRate, VorbisMusicPlaysItsWholeLengthOnceOrLoopsOn) {
  auto music = Clip(ReadBytes(kSounds / "bg_music.ogg"));
  ASSERT_TRUE(music);
  EXPECT_NEAR(mixer.DecodedLength(music), 96.0f, 1e-3f);
  const AudioVoice once = mixer.Play(music, false, 1.0f);
  const AudioVoice looped = mixer.Play(music, true, 1.0f);
  int frames = 0;
  float loudest = 0.0f;
  // The limit of 200 seconds ends the loop even if the voice never finishes.
  while (mixer.IsPlaying(once) && frames < 200 * 22050) {
    Mix(1024);
    for (float s : out) loudest = std::max(loudest, std::abs(s));
    frames += 1024;
  }
  // The end is noticed only after a whole block: 96 s are 2116800 frames, and the first multiple
  // of 1024 past that is 2117632.
  EXPECT_NEAR(frames, 96 * 22050, 1024);
  EXPECT_GT(loudest, 0.1f);
  EXPECT_TRUE(mixer.IsPlaying(looped));
  Mix(1024);
  float after = 0.0f;
  for (float s : out) after = std::max(after, std::abs(s));
  EXPECT_GT(after, 0.0f) << "the looped voice sounds past the end";
}

TEST(VoiceMixer, ConvertsClipsToItsRate) {
  VoiceMixer mixer(44100);
  std::string error;
  auto clip = mixer.Decode(Wav(Level(8192, 2205)), &error);
  ASSERT_TRUE(clip) << error;
  EXPECT_NEAR(mixer.DecodedLength(clip), 0.1f, 1e-3f);
  auto music = mixer.Decode(ReadBytes(kSounds / "bg_music.ogg"), &error);
  ASSERT_TRUE(music) << error;
  mixer.Play(clip, false, 1.0f);
  const AudioVoice m = mixer.Play(music, false, 1.0f);
  std::vector<float> out(4410 * 2);
  mixer.Mix(out.data(), 4410);
  // Frame 2000 lies well inside the clip's 4410 converted frames, away from its edges. The music
  // is mixed in too, so the tolerance also has to cover its first moments.
  EXPECT_NEAR(out[2000 * 2], 0.25f, 0.02f) << "the level holds through the rate conversion";
  EXPECT_TRUE(mixer.IsPlaying(m));
}

TEST(VoiceMixer, BytesThatDoNotDecodeSayWhy) {
  VoiceMixer mixer(22050);
  const std::string ogg = ReadBytes(kSounds / "bg_music.ogg");
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"text", "not a sound at all"},
      {"compressed WAV", Wav(Level(1, 100), 1, 22050, 0x55)},
      {"WAV without data", Wav({}).substr(0, 36)},
      {"Ogg headers only", ogg.substr(0, 200)},
      {"Ogg pages of noise", "OggS" + std::string(4000, '\x5a')},
  };
  for (const Case& c : cases) {
    // A fresh string for each case, so a message left by an earlier one can't pass for this one's.
    std::string error;
    EXPECT_FALSE(mixer.Decode(c.bytes, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

}  // namespace
}  // namespace engine
