// The sound manager's two sources, its replay interval and its music controls, on the silent backend.
#include "game/data/SoundMgr.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "game/core/Launch.h"
#include "game/core/CoDelegator.h"

namespace {

class SoundMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::AudioDevice::UseSilent();
    engine::Engine::Get().Reset();
    engine::Resources::SetRoot(BRIGADE_ASSETS_DIR);
  }
  void TearDown() override { engine::Engine::Get().Reset(); }

  // The manager with its sources, after the frame in which it starts.
  static SoundMgr& Started() {
    SoundMgr* mgr = SoundMgr::Instance();
    engine::Engine::Get().RunFrame(0.05f);
    return *mgr;
  }
};

TEST_F(SoundMgrTest, ItsTwoChildrenAndSourcesExistAfterTheFirstFrame) {
  SoundMgr* mgr = SoundMgr::Instance();
  EXPECT_EQ(mgr->gameObject().name(), "SoundMgr");
  EXPECT_EQ(mgr->gameObject().transform().childCount(), 0);
  engine::Engine::Get().RunFrame(0.05f);

  engine::Transform* music = mgr->transform().Find("musicBg");
  engine::Transform* sound = mgr->transform().Find("soundGo");
  ASSERT_NE(music, nullptr);
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(mgr->bgSource.Get(), music->gameObject().GetComponent<engine::AudioSource>());
  EXPECT_EQ(mgr->soundSource.Get(), sound->gameObject().GetComponent<engine::AudioSource>());
  EXPECT_TRUE(mgr->bgSource->loop);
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
  mgr.PlaySound("coin");  // 0.1 s after the first
  EXPECT_EQ(effects.voicesPlaying(), 3) << "and it overlaps the first, still ringing";
}

TEST_F(SoundMgrTest, AMissingClipIsLoggedPlaysNothingAndStillStartsTheInterval) {
  SoundMgr& mgr = Started();
  engine::LogCapture log;
  mgr.PlaySound("sirens");
  mgr.PlaySound("sirens");
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Failed Load_Music from Sound/sirens"), 1);
  EXPECT_FALSE(mgr.soundSource->isPlaying());

  mgr.PlayMusic("sirens");
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Failed Load_Music from Sound/sirens"), 2);
  EXPECT_FALSE(mgr.bgSource->isPlaying());
  EXPECT_EQ(mgr.GetMusicLength(), 0.0f);
}

TEST_F(SoundMgrTest, MusicLoopsWithItsLengthAndBothVolumesCanBeClosed) {
  SoundMgr& mgr = Started();
  mgr.PlayMusic("bg_music");
  EXPECT_NEAR(mgr.GetMusicLength(), 96.0f, 1e-3f);
  for (int i = 0; i < 2000; ++i) engine::Engine::Get().RunFrame(0.05f);  // past its end
  EXPECT_TRUE(mgr.bgSource->isPlaying());

  mgr.SetMusicVol(0.6f, false);
  mgr.SetSoundVo(0.3f, false);
  EXPECT_FLOAT_EQ(mgr.bgSource->volume(), 0.6f);
  EXPECT_FLOAT_EQ(mgr.soundSource->volume(), 0.3f);
  mgr.SetMusicVol(0.6f, true);
  mgr.SetSoundVo(0.3f, true);
  EXPECT_EQ(mgr.bgSource->volume(), 0.0f);
  EXPECT_EQ(mgr.soundSource->volume(), 0.0f);
}

TEST_F(SoundMgrTest, LaunchCarriesTheSoundManagerOnceBesideTheRoutineHost) {
  engine::SceneObject* launch = engine::SceneObject::Create("Launch");
  launch->SetActive(false);
  launch->AddComponent<SoundMgr>();  // already there, as a scene may author it
  launch->AddComponent<Launch>();
  launch->SetActive(true);
  std::vector<SoundMgr*> managers;
  launch->GetComponents(managers);
  EXPECT_EQ(managers.size(), 1u);
  EXPECT_NE(launch->GetComponent<CoDelegator>(), nullptr);
  EXPECT_EQ(SoundMgr::Instance(), managers.front());
}

}  // namespace
