// Clip lengths from file headers, the clip loader, and audio sources on the silent and SDL audio backends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioFileInfo.h"
#include "engine/audio/AudioLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

const std::filesystem::path kAssets = BRIGADE_ASSETS_DIR;
// The fixtures are found from the parent of the assets directory, so both trees must stay side by
// side and the macro's path must not end in a slash, which parent_path would strip instead of
// going up a level.
const std::filesystem::path kFixtures = kAssets.parent_path() / "tests" / "fixtures" / "audio";

// A file that cannot be opened yields an empty string, so in the tests below a missing sound shows
// up as a failed header read.
std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(AudioFileInfo, ReadsLengthRateAndChannelsOfTheShippedSounds) {
  // The lengths sox reports for the generated files.
  struct Case {
    const char* file;
    float seconds;
  };
  for (const Case& c : {Case{"coin.wav", 0.369977f}, Case{"water_spray.wav", 2.0f}, Case{"win.wav", 1.46f},
                        Case{"bg_music.ogg", 96.0f}}) {
    std::string error;
    auto info = AudioFileInfo::Read(ReadBytes(kAssets / "Sound" / c.file), &error);
    ASSERT_TRUE(info) << c.file << ": " << error;
    EXPECT_NEAR(info->length, c.seconds, 1e-3f) << c.file;
    EXPECT_EQ(info->frequency, 22050) << c.file;
    EXPECT_EQ(info->channels, 1) << c.file;
  }
}

TEST(AudioFileInfo, RejectsWhatIsNotASoundWithAReason) {
  const std::string wav = ReadBytes(kAssets / "Sound" / "coin.wav");
  const std::string ogg = ReadBytes(kAssets / "Sound" / "bg_music.ogg");
  // The RIFF string passes its length, 12, because its zero bytes would otherwise end it after
  // four characters. The cut WAV stops at byte 30, inside the header, before a sample is reached.
  for (const std::string& bytes : {std::string(), std::string("hello"), wav.substr(0, 30), std::string("RIFF\0\0\0\0WAVE", 12),
                                   ogg.substr(0, 40), "OggS" + std::string(60, '\0')}) {
    std::string error;
    EXPECT_FALSE(AudioFileInfo::Read(bytes, &error)) << bytes.size() << " bytes";
    EXPECT_FALSE(error.empty());
  }
  // A WAV cut inside its data still has a length: what is there plays.
  auto cut = AudioFileInfo::Read(wav.substr(0, 44 + 2205 * 2));
  ASSERT_TRUE(cut);
  EXPECT_NEAR(cut->length, 0.1f, 1e-3f);
}

class SilentAudioTest : public ::testing::Test {
 protected:
  // The silent backend is chosen before a clip is loaded or a source made, because the choice
  // holds for the whole process. The cache is cleared here and in TearDown so that no clip passes
  // from one test to another.
  void SetUp() override {
    AudioDevice::UseSilent();
    Engine::Get().Reset();
    Resources::SetRoot(kAssets);
    AudioLoader::ClearCache();
  }
  void TearDown() override {
    Engine::Get().Reset();
    AudioLoader::ClearCache();
  }
  // Steps the engine in frames of 0.05 s. The small slack absorbs float error in the running sum,
  // so 0.3 s takes six frames and not a seventh; a length that is no multiple of 0.05 is rounded
  // up to the next frame.
  static void RunFor(float seconds) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f) Engine::Get().RunFrame(0.05f);
  }
  AudioSource* MakeSource() { return SceneObject::Create("Speaker")->AddComponent<AudioSource>(); }
};

TEST_F(SilentAudioTest, LoaderCachesClipsAndLogsOnlyUnplayableFiles) {
  ASSERT_TRUE(AudioDevice::isSilent());
  LogCapture log;
  auto coin = AudioLoader::Load("Sound/coin");
  ASSERT_TRUE(coin);
  EXPECT_EQ(coin->name, "coin");
  EXPECT_NEAR(coin->length, 0.37f, 1e-3f);
  // The second load returns the very same clip object, not an equal copy.
  EXPECT_EQ(AudioLoader::Load("Sound/coin"), coin);
  auto music = AudioLoader::Load("Sound/bg_music");
  ASSERT_TRUE(music) << "found as .ogg";
  EXPECT_NEAR(music->length, 96.0f, 1e-3f);
  EXPECT_FALSE(AudioLoader::Load("Sound/none"));
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 0) << "a missing clip is the caller's to report";

  Resources::SetRoot(kFixtures);
  for (const char* bad : {"Sound/broken", "Sound/cut", "Sound/text"}) {
    // Cleared in each round, so that every bad file has to log its own error.
    log.Clear();
    EXPECT_FALSE(AudioLoader::Load(bad)) << bad;
    EXPECT_TRUE(log.HasPart(LogLevel::Error, "not a playable sound")) << bad;
  }
}

TEST_F(SilentAudioTest, PlayLastsTheClipsLengthAndLoopingLastsUntilStopped) {
  AudioSource* once = MakeSource();
  AudioSource* looped = MakeSource();
  // Both sources share one clip object, so whether it is playing has to be kept by the source and
  // not by the clip.
  once->clip = looped->clip = AudioLoader::Load("Sound/coin");
  looped->loop = true;
  EXPECT_FALSE(once->isPlaying());
  once->Play();
  looped->Play();
  // The coin lasts about 0.37 s, so it still sounds at 0.3 and has ended at 0.4, while the looped
  // source plays on.
  RunFor(0.3f);
  EXPECT_TRUE(once->isPlaying());
  RunFor(0.1f);
  EXPECT_FALSE(once->isPlaying());
  EXPECT_TRUE(looped->isPlaying());
  looped->Stop();
  EXPECT_FALSE(looped->isPlaying());

  // Sound keeps real time: a paused game clock does not hold a clip.
  Time::SetTimeScale(0.0f);
  once->Play();
  RunFor(0.4f);
  EXPECT_FALSE(once->isPlaying());
  Time::SetTimeScale(1.0f);
}

TEST_F(SilentAudioTest, OneShotsOverlapEachOtherAndTheClipAndStopEndsThemAll) {
  AudioSource* s = MakeSource();
  s->clip = AudioLoader::Load("Sound/bg_music");
  s->loop = true;
  auto coin = AudioLoader::Load("Sound/coin");
  s->Play();
  s->PlayOneShot(coin);
  RunFor(0.2f);
  s->PlayOneShot(coin, 0.5f);
  // The looping music and two coins; the first coin is only 0.2 s into its 0.37.
  EXPECT_EQ(s->voicesPlaying(), 3);
  RunFor(0.2f);
  EXPECT_EQ(s->voicesPlaying(), 2) << "the first coin has rung out";
  // Restarting replaces the music's voice instead of adding one, so the count stays at the music
  // and the second coin.
  s->Play();
  EXPECT_EQ(s->voicesPlaying(), 2) << "Play restarts the clip and leaves one-shots alone";
  s->Stop();
  EXPECT_EQ(s->voicesPlaying(), 0);
  // A null clip is ignored and starts no voice.
  s->PlayOneShot(nullptr);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(SilentAudioTest, HidingASourceStopsItAndPlayOnAwakeStartsItWhenShown) {
  // Makes the AudioSource type known to templates, so it comes before the parse.
  RegisterAudioComponents();
  std::string error;
  auto t = Template::Parse(
      R"({"name": "Radio", "components": [{"type": "AudioSource", "clip": "Sound/bg_music", "loop": true,
          "playOnAwake": true, "volume": 0.4}]})",
      "radio.json", &error);
  ASSERT_TRUE(t) << error;
  SceneObject* radio = t->Instantiate();
  auto* s = radio->GetComponent<AudioSource>();
  // No frame has run yet: playOnAwake takes effect during Instantiate itself.
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->volume(), 0.4f);
  radio->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  // Showing the object again restarts the sound, so playOnAwake acts here on a later activation as
  // well as on the first.
  radio->SetActive(true);
  EXPECT_TRUE(s->isPlaying());

  // The loader stays quiet about a missing clip, so the template parser is the one that reports
  // it, naming the reference.
  EXPECT_FALSE(Template::Parse(R"({"components": [{"type": "AudioSource", "clip": "Sound/none"}]})", "bad.json", &error));
  EXPECT_NE(error.find("no sound at \"Sound/none\""), std::string::npos) << error;
}

// The real backend on SDL's dummy driver, which consumes sound like a device without one attached.
// Last in this file: the backend is chosen once per process.
TEST(SdlAudio, DecodesAndPlaysOnTheDummyDeviceAndNamesAClipThatDoesNotDecode) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  Engine::Get().Reset();
  Resources::SetRoot(kAssets);
  AudioLoader::ClearCache();
  // When the silent tests above have run in the same process this one skips, so it does its work
  // only when started in a process without them.
  if (AudioDevice::isSilent()) GTEST_SKIP() << "another test in this process chose the silent backend";
  for (const char* name : {"Sound/coin", "Sound/bg_music"}) {
    auto clip = AudioLoader::Load(name);
    ASSERT_TRUE(clip) << name;
    // Unlike a length read from headers, samples show that the file was really decoded.
    EXPECT_TRUE(clip->samples) << name;
  }
  AudioSource* s = SceneObject::Create("Speaker")->AddComponent<AudioSource>();
  s->clip = AudioLoader::Load("Sound/bg_music");
  s->loop = true;
  s->Play();
  s->PlayOneShot(AudioLoader::Load("Sound/coin"));
  // Counted straight after the calls, since the device plays in real time and the coin is over in
  // about 0.37 s.
  EXPECT_EQ(s->voicesPlaying(), 2);
  s->SetVolume(0.2f);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());

  // Headers the silent backend would take, over samples that do not decode.
  const std::filesystem::path root = std::filesystem::temp_directory_path() / ("audio-bad-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "Sound");
  const std::string wav = ReadBytes(kAssets / "Sound" / "coin.wav");
  std::string compressed = wav;
  compressed[20] = 0x55;  // the format tag of MP3 in a WAV
  const std::string ogg = ReadBytes(kAssets / "Sound" / "bg_music.ogg");
  std::string noisy = ogg;
  // The first 200 bytes and the last 4096 stay as they were, so the stream's opening header and
  // its end, from which an Ogg length is read, survive while the audio between them turns to
  // noise. The file must be longer than 4096 bytes, or the unsigned bound would wrap round.
  for (size_t i = 200; i < noisy.size() - 4096; ++i) noisy[i] = static_cast<char>(i * 7);
  // Each temporary stream closes at the end of its statement, so the bytes are on disk before the
  // loader reads them.
  std::ofstream(root / "Sound" / "compressed.wav", std::ios::binary) << compressed;
  std::ofstream(root / "Sound" / "noisy.ogg", std::ios::binary) << noisy;
  Resources::SetRoot(root);
  for (const char* name : {"compressed", "noisy"}) {
    // Proves that the headers pass, so the failed load below can only come from decoding. The
    // first letter picks the extension: 'c' for compressed.wav, otherwise .ogg.
    ASSERT_TRUE(AudioFileInfo::Read(ReadBytes(root / "Sound" / (std::string(name) + (name[0] == 'c' ? ".wav" : ".ogg")))))
        << name << ": its headers read";
    LogCapture log;
    EXPECT_FALSE(AudioLoader::Load(std::string("Sound/") + name)) << name;
    // One entry exactly: a failed decode is reported once, with the path of the file.
    ASSERT_EQ(log.entries().size(), 1u) << name;
    EXPECT_TRUE(log.HasPart(LogLevel::Error, (root / "Sound" / name).string())) << name;
    EXPECT_TRUE(log.HasPart(LogLevel::Error, "not a playable sound")) << log.entries()[0].text;
  }
  std::filesystem::remove_all(root);
  Engine::Get().Reset();
  AudioLoader::ClearCache();
}

// Only where this machine has a sound device.
TEST(SdlAudio, PlaysOnTheMachinesSoundDevice) {
  std::string error;
  // Opens a backend directly instead of going through AudioDevice, so the choice made for the
  // process does not matter here.
  auto device = SdlAudioBackend::Open(&error);
  if (!device) GTEST_SKIP() << "no sound device: " << error;
  AudioClip clip;
  // The clip is built by hand, without the loader, and gets its samples from the same device that
  // plays them.
  clip.samples = device->Decode(ReadBytes(kAssets / "Sound" / "bg_music.ogg"), &error);
  ASSERT_TRUE(clip.samples) << error;
  const AudioVoice voice = device->Play(clip, true, 0.01f);
  EXPECT_TRUE(device->IsPlaying(voice));
  device->Stop(voice);
  // Stop takes effect at once, with no wait for the device to drain.
  EXPECT_FALSE(device->IsPlaying(voice));
}

}  // namespace
}  // namespace engine
