// The sound manager's two sources, its replay interval and its music controls, on the silent backend.
#include "game/data/SoundMgr.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioLoader.h"
#include "engine/audio/SilentBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/store/Prefs.h"
#include "game/core/Launch.h"
#include "game/core/CoDelegator.h"
#include "game/data/SoundNames.h"
#include "game/meta/SettingsMgr.h"

namespace {

// Drives the sound manager frame by frame and reads the result from its audio sources. The manager
// gets its music and effect sources only in its first frame, so most tests begin with Started.
// Time moves only through RunFrame, which makes intervals, clip lengths and ducking exact without
// a real clock. Each test starts from a silent device, empty prefs and a reset engine, as the
// manager and the settings are shared.
class SoundMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::AudioDevice::UseSilent();
    engine::Prefs::Reset();
    engine::Engine::Get().Reset();
    engine::Resources::SetRoot(BRIGADE_ASSETS_DIR);
  }
  void TearDown() override {
    engine::Engine::Get().Reset();
    engine::Prefs::Reset();
  }

  // The manager with its sources, after the frame in which it starts.
  static SoundMgr& Started() {
    SoundMgr* mgr = SoundMgr::Instance();
    // Without this frame the sources don't exist yet, and a test that reads them would find
    // nothing.
    engine::Engine::Get().RunFrame(0.05f);
    return *mgr;
  }
};

TEST_F(SoundMgrTest, ItsTwoChildrenAndSourcesExistAfterTheFirstFrame) {
  SoundMgr* mgr = SoundMgr::Instance();
  EXPECT_EQ(mgr->gameObject().name(), "SoundMgr");
  // Asking for the manager creates its object at once, but its children wait for the first frame.
  EXPECT_EQ(mgr->gameObject().transform().childCount(), 0);
  engine::Engine::Get().RunFrame(0.05f);

  engine::Transform* music = mgr->transform().Find("musicBg");
  engine::Transform* sound = mgr->transform().Find("soundGo");
  ASSERT_NE(music, nullptr);
  ASSERT_NE(sound, nullptr);
  // The manager's fields must name the very components on the two children, not other sources.
  EXPECT_EQ(mgr->bgSource.Get(), music->gameObject().GetComponent<engine::AudioSource>());
  EXPECT_EQ(mgr->soundSource.Get(), sound->gameObject().GetComponent<engine::AudioSource>());
  EXPECT_TRUE(mgr->bgSource->loop);
  // One source carries all the effects, so it must not loop; music and effects differ in just
  // this.
  EXPECT_FALSE(mgr->soundSource->loop);
  EXPECT_EQ(music->localPosition(), glm::vec3(0.0f));
}

TEST_F(SoundMgrTest, TheSameEffectPlaysAtMostOncePerTenthOfASecond) {
  SoundMgr& mgr = Started();
  engine::AudioSource& effects = *mgr.soundSource;
  mgr.PlaySound("coin");  // game time 0.05
  EXPECT_EQ(effects.voicesPlaying(), 1);
  engine::Engine::Get().RunFrame(0.05f);
  mgr.PlaySound("coin");  // 0.05 s after the first
  EXPECT_EQ(effects.voicesPlaying(), 1);
  mgr.PlaySound("door_kick");  // another clip has its own interval
  EXPECT_EQ(effects.voicesPlaying(), 2);
  engine::Engine::Get().RunFrame(0.05f);
  // Exactly 0.1 seconds is enough: the end of the interval belongs to the next play.
  mgr.PlaySound("coin");  // 0.1 s after the first
  EXPECT_EQ(effects.voicesPlaying(), 3) << "and it overlaps the first, still ringing";
}

TEST_F(SoundMgrTest, AMissingClipIsLoggedPlaysNothingAndStillStartsTheInterval) {
  SoundMgr& mgr = Started();
  engine::LogCapture log;
  mgr.PlaySound("sirens");
  mgr.PlaySound("sirens");
  // Two calls, one line: the second falls within the interval that the first began, though there
  // was nothing to play.
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Failed Load_Music from Sound/sirens"), 1);
  EXPECT_FALSE(mgr.soundSource->isPlaying());

  mgr.PlayMusic("sirens");
  // Music has no such interval, so the same missing clip is logged again.
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Failed Load_Music from Sound/sirens"), 2);
  EXPECT_FALSE(mgr.bgSource->isPlaying());
  EXPECT_EQ(mgr.GetMusicLength(), 0.0f);
}

TEST_F(SoundMgrTest, MusicLoopsWithItsLengthAndBothVolumesCanBeClosed) {
  SoundMgr& mgr = Started();
  mgr.PlayMusic("bg_music");
  EXPECT_NEAR(mgr.GetMusicLength(), 96.0f, 1e-3f);
  // 2000 frames of 0.05 seconds make 100 seconds, 4 more than the clip's 96, so only a looping
  // source still plays.
  for (int i = 0; i < 2000; ++i) engine::Engine::Get().RunFrame(0.05f);  // past its end
  EXPECT_TRUE(mgr.bgSource->isPlaying());

  mgr.SetMusicVol(0.6f, false);
  mgr.SetSoundVo(0.3f, false);
  EXPECT_FLOAT_EQ(mgr.bgSource->volume(), 0.6f);
  EXPECT_FLOAT_EQ(mgr.soundSource->volume(), 0.3f);
  // With the second argument true the given volume doesn't matter: the source goes to 0.
  mgr.SetMusicVol(0.6f, true);
  mgr.SetSoundVo(0.3f, true);
  EXPECT_EQ(mgr.bgSource->volume(), 0.0f);
  EXPECT_EQ(mgr.soundSource->volume(), 0.0f);
}

TEST_F(SoundMgrTest, AtMostThreeOfOneEffectSoundAtOnceAndOthersAreNotHeldBack) {
  SoundMgr& mgr = Started();
  // The cast is to a reference, so a device other than the silent one throws here instead of
  // giving a null to follow.
  auto& output = dynamic_cast<engine::SilentBackend&>(engine::AudioDevice::Get());
  output.ClearPlays();
  const auto pay = engine::AudioLoader::Load("Sound/pay");
  // The count below rests on this length: the first play must still ring at 0.5 seconds.
  ASSERT_GT(pay->length, 0.55f);
  // A payout's coins every tenth of a second, each ringing more than half a second.
  for (int i = 0; i < 7; ++i) {
    mgr.PlaySound(SoundNames::Pay);
    EXPECT_LE(mgr.soundSource->voicesOf(*pay), 3) << i;
    engine::Engine::Get().RunFrame(0.1f);
  }
  // Plays start at 0, 0.1 and 0.2 seconds. Those at 0.3, 0.4 and 0.5 find three voices and are
  // dropped; at 0.6 the first has ended and a fourth starts.
  EXPECT_EQ(output.plays(SoundNames::Pay), 4) << "three, then one more once the first rang out";
  mgr.PlaySound(SoundNames::Coin);
  EXPECT_EQ(output.plays(SoundNames::Coin), 1) << "the limit is per clip";
}

TEST_F(SoundMgrTest, TheSwitchesSilenceMusicEffectsAndLoopsAtOnceAndBringThemBack) {
  SoundMgr& mgr = Started();
  SettingsMgr& settings = SettingsMgr::Instance();
  mgr.PlayMusic(SoundNames::Music);
  mgr.PlaySound(SoundNames::Cheer);
  mgr.SetLoop(SoundNames::Spray, true);
  mgr.SetLoop(SoundNames::Crackle, true, 0.4f);
  ASSERT_TRUE(mgr.bgSource->isPlaying() && mgr.soundSource->isPlaying());
  EXPECT_TRUE(mgr.Looping(SoundNames::Spray));
  EXPECT_FLOAT_EQ(mgr.LoopVolume(SoundNames::Crackle), 0.4f) << "each loop on a source of its own";

  settings.SetOpenSound(false);
  // The sound switch covers both the single effects and the loops, and leaves the music alone.
  mgr.ApplySwitches();
  EXPECT_FALSE(mgr.soundSource->isPlaying()) << "the cheer still ringing stops";
  EXPECT_FALSE(mgr.Looping(SoundNames::Spray));
  EXPECT_FALSE(mgr.Looping(SoundNames::Crackle));
  EXPECT_TRUE(mgr.bgSource->isPlaying()) << "the music has its own switch";
  settings.SetOpenMusic(false);
  mgr.ApplySwitches();
  EXPECT_FALSE(mgr.bgSource->isPlaying());

  settings.SetOpenSound(true);
  settings.SetOpenMusic(true);
  // The loops return without a new SetLoop, so the manager must remember what was asked for while
  // it was silent.
  mgr.ApplySwitches();
  EXPECT_TRUE(mgr.bgSource->isPlaying());
  EXPECT_TRUE(mgr.Looping(SoundNames::Spray)) << "what still asks for a loop hears it again";
  // Asking again for a running loop sets its new volume.
  mgr.SetLoop(SoundNames::Crackle, true, 0.9f);
  EXPECT_FLOAT_EQ(mgr.LoopVolume(SoundNames::Crackle), 0.9f);
  // This withdraws the request for one loop; the other keeps playing.
  mgr.SetLoop(SoundNames::Spray, false);
  EXPECT_FALSE(mgr.Looping(SoundNames::Spray));
  EXPECT_TRUE(mgr.Looping(SoundNames::Crackle));
}

TEST_F(SoundMgrTest, TheMusicDucksUnderTheStingForItsLengthThenComesBack) {
  SoundMgr& mgr = Started();
  mgr.PlayMusic(SoundNames::Music);
  mgr.SetMusicVol(0.8f, false);
  mgr.PlaySting(SoundNames::Win);
  EXPECT_TRUE(mgr.ducked());
  // The ducked volume is a share of the set 0.8, which must be kept apart so that it can come back
  // unchanged.
  EXPECT_FLOAT_EQ(mgr.bgSource->volume(), 0.8f * mgr.duckedMusic);
  for (int i = 0; i < 28; ++i) engine::Engine::Get().RunFrame(0.05f);  // 1.4 s of the 1.46 s sting
  EXPECT_TRUE(mgr.ducked());
  // Four more frames reach 1.6 seconds, past the sting's 1.46, and the ducking ends by itself.
  for (int i = 0; i < 4; ++i) engine::Engine::Get().RunFrame(0.05f);
  EXPECT_FALSE(mgr.ducked());
  EXPECT_FLOAT_EQ(mgr.bgSource->volume(), 0.8f);

  SettingsMgr::Instance().SetOpenSound(false);
  mgr.PlaySting(SoundNames::Win);
  EXPECT_FALSE(mgr.ducked()) << "an unheard sting ducks nothing";
}

TEST_F(SoundMgrTest, LaunchCarriesTheSoundManagerOnceBesideTheRoutineHost) {
  engine::SceneObject* launch = engine::SceneObject::Create("Launch");
  // The object stays inactive while it is put together, so both components are in place before it
  // is switched on.
  launch->SetActive(false);
  launch->AddComponent<SoundMgr>();  // already there, as a scene may author it
  launch->AddComponent<Launch>();
  launch->SetActive(true);
  std::vector<SoundMgr*> managers;
  launch->GetComponents(managers);
  // Launch must take the manager it finds: a second one would bring its own sources.
  EXPECT_EQ(managers.size(), 1u);
  EXPECT_NE(launch->GetComponent<CoDelegator>(), nullptr);
  // The instance is the one on this object; asking for it must not create another.
  EXPECT_EQ(SoundMgr::Instance(), managers.front());
}

}  // namespace
