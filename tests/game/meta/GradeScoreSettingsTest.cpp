// Grade and experience, score and best score, and the music and vibration switches.
#include <gtest/gtest.h>

#include "engine/store/Prefs.h"
#include "game/data/LocalSave.h"
#include "game/economy/BusRecorder.h"
#include "game/meta/GradeMgr.h"
#include "game/meta/ScoreMgr.h"
#include "game/meta/SettingsMgr.h"
#include "game/meta/TaskType.h"

namespace {

using testing_support::BusRecorder;

// Checks managers that keep their values in the local save: experience that turns into grades, a
// score that can raise the best score, and on/off switches. The fixture resets the store and
// reloads the shared manager instances, so a test starts from defaults. Tests then call setters
// and compare the getters, the saved keys and, where order matters, the messages a BusRecorder
// caught. Calling Init again stands in for a restart.
std::vector<int32_t> Ints(const MsgArgs& args) {
  std::vector<int32_t> out;
  // Reads each argument as int32_t, so it fits only messages made of plain integers.
  // TaskValueChange starts with a TaskType and is read through MsgArg instead.
  for (size_t i = 0; i < args.size(); ++i) out.push_back(MsgArg<int32_t>(args, i));
  return out;
}

class MetaCounters : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before the Init calls, which would otherwise load what an earlier test saved.
    engine::Prefs::Reset();
    GradeMgr::Instance().Init();
    ScoreMgr::Instance().Init();
    SettingsMgr::Instance().Init();
  }
};

TEST_F(MetaCounters, FreshInstallReadsGradeOneBestZeroAndBothSwitchesOn) {
  EXPECT_EQ(GradeMgr::Instance().CurGrade(), 1);
  EXPECT_EQ(GradeMgr::Instance().MaxExp(), 200);
  EXPECT_EQ(GradeMgr::Instance().CurExp(), 0);
  EXPECT_EQ(ScoreMgr::Instance().BestScore(), 0);
  EXPECT_EQ(ScoreMgr::Instance().Score(), 0);
  EXPECT_TRUE(SettingsMgr::Instance().OpenMusic());
  EXPECT_TRUE(SettingsMgr::Instance().OpenVirate());
  EXPECT_FALSE(LocalSave::HasKey("Grade")) << "loading writes nothing";
}

TEST_F(MetaCounters, ExperiencePastTheThresholdRaisesOneGradeAndAnnouncesGradeFirst) {
  BusRecorder bus({SendType::GradeChange, SendType::ExpChange});
  GradeMgr::Instance().SetCurExp(250);

  ASSERT_EQ(bus.types(), (std::vector<SendType>{SendType::GradeChange, SendType::ExpChange}));
  EXPECT_EQ(Ints(bus.received()[0].args), (std::vector<int32_t>{1, 2}));
  // The amount added, what is left in the new grade, and that grade's threshold: 250 passes the
  // 200 of grade 1, leaving 50 of the 300 that grade 2 asks for.
  EXPECT_EQ(Ints(bus.received()[1].args), (std::vector<int32_t>{250, 50, 300}));
  EXPECT_EQ(LocalSave::GetInt("Grade", 0), 2);

  // The next start keeps the grade and starts experience again.
  GradeMgr::Instance().Init();
  EXPECT_EQ(GradeMgr::Instance().CurGrade(), 2);
  EXPECT_EQ(GradeMgr::Instance().MaxExp(), 300);
  EXPECT_EQ(GradeMgr::Instance().CurExp(), 0);
}

TEST_F(MetaCounters, AtMostOneGradePerAssignment) {
  // 700 - 200 leaves 500, which already exceeds grade 2's 300, yet the grade stops at 2 until the
  // next assignment takes 300 more and leaves 200.
  GradeMgr::Instance().SetCurExp(700);
  EXPECT_EQ(GradeMgr::Instance().CurGrade(), 2);
  EXPECT_EQ(GradeMgr::Instance().CurExp(), 500);
  GradeMgr::Instance().OnExpAdd({int32_t{0}});  // the next assignment catches up by one more
  EXPECT_EQ(GradeMgr::Instance().CurGrade(), 3);
  EXPECT_EQ(GradeMgr::Instance().CurExp(), 200);
}

TEST_F(MetaCounters, ABetterScoreRaisesTheBestBeforeTheScoreIsAnnounced) {
  LocalSave::SetInt("BestScore", 100);
  ScoreMgr::Instance().Init();
  BusRecorder bus({SendType::TaskValueChange, SendType::ScoreChange});

  ScoreMgr::Instance().SetScore(80);
  EXPECT_EQ(ScoreMgr::Instance().BestScore(), 100);
  ScoreMgr::Instance().SetScore(120);

  ASSERT_EQ(bus.types(),
            (std::vector<SendType>{SendType::ScoreChange, SendType::TaskValueChange, SendType::ScoreChange}));
  // The change, then the new score. 80 stays under the best of 100, so no TaskValueChange comes
  // before this message; the later step to 120 reports a change of 40.
  EXPECT_EQ(Ints(bus.received()[0].args), (std::vector<int32_t>{80, 80}));
  EXPECT_EQ(MsgArg<TaskType>(bus.received()[1].args, 0), TaskType::BestScore);
  EXPECT_EQ(Ints(bus.received()[2].args), (std::vector<int32_t>{40, 120}));
  EXPECT_EQ(LocalSave::GetInt("BestScore", 0), 120);
}

TEST_F(MetaCounters, SwitchesAreStoredAsOneOrZeroAndReadLive) {
  SettingsMgr& settings = SettingsMgr::Instance();
  settings.SetOpenMusic(false);
  EXPECT_FALSE(settings.OpenMusic());
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(LocalSave::GetInt("OpenMusic", -1), 0);
  EXPECT_TRUE(settings.OpenVirate()) << "the switches are independent";
  // Written straight to the save with no Init after it, so the getter must look at the stored
  // value on each call.
  LocalSave::SetInt("OpenVirate", 2);
  EXPECT_FALSE(settings.OpenVirate()) << "only a stored 1 is on";
  settings.SetOpenVirate(true);
  EXPECT_EQ(LocalSave::GetInt("OpenVirate", -1), 1);
  EXPECT_TRUE(settings.OpenSound()) << "the effects switch starts on, apart from the music";
  settings.SetOpenSound(false);
  EXPECT_FALSE(settings.OpenSound());
  EXPECT_EQ(LocalSave::GetInt("OpenSound", -1), 0);
  EXPECT_FALSE(settings.OpenMusic()) << "and changes nothing else";
}

}  // namespace
