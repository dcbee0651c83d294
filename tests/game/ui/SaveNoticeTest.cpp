// The play screen says once, in one line, that progress cannot be saved and why.
#include <gtest/gtest.h>

#include "engine/store/FolderSync.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Text.h"
#include "game/core/Util.h"
#include "game/economy/CurrencyMgr.h"
#include "game/ui/SaveNotice.h"
#include "tests/game/ui/PlayScreenFixture.h"
#include "tests/helpers/FailingDisk.h"
#include "tests/helpers/TempFolder.h"

namespace {

// Play on a real save file, on a disk that fills up when the test says so.
class SaveNoticeTest : public testing_support::PlayScreenTest {
 protected:
  void BeforeStart() override { engine::Prefs::Use(engine::PrefsStore::Open(folder_.path())); }
  void TearDown() override {
    PlayScreenTest::TearDown();
    engine::FolderSync::SetUnkept({});
    // The save's file goes before the disk it lies on.
    engine::Prefs::Reset();
  }
  engine::Text* Line() {
    return Util::GetChildControl<engine::Text>(&window_->gameObject(), "Root/txtNotSaved");
  }

  testing_support::TempFolder folder_;
  testing_support::FailingDisk disk_;
};

TEST_F(SaveNoticeTest, AFullDiskIsToldOnceWhilePlayGoesOn) {
  ASSERT_NE(Line(), nullptr) << "the main window's template has the line";
  Frames(2);
  EXPECT_FALSE(Line()->gameObject().activeSelf()) << "nothing to tell while the save is written";

  disk_.Fail();
  CurrencyMgr::Instance().SetGold(CurrencyMgr::Instance().Gold() + 100);
  Frames(1);
  EXPECT_TRUE(Line()->gameObject().activeSelf());
  EXPECT_EQ(Line()->text(), "Progress cannot be saved: the disk is full");
  EXPECT_TRUE(window_->saveNotice().shown());

  Seconds(SaveNotice::kShowTime + 0.5f);
  EXPECT_FALSE(Line()->gameObject().activeSelf()) << "it fades away";
  CurrencyMgr::Instance().SetGold(CurrencyMgr::Instance().Gold() + 100);
  Seconds(1.0f);
  EXPECT_FALSE(Line()->gameObject().activeSelf()) << "once in a run, not at every later write";
}

// A browser window whose storage is refused writes the save in memory without a fault of its own:
// the page says so, and the same line tells the player, once.
TEST_F(SaveNoticeTest, StorageTheBrowserRefusesIsToldOnce) {
  Frames(2);
  ASSERT_FALSE(Line()->gameObject().activeSelf());
  engine::FolderSync::SetUnkept(engine::FolderSync::kStorageRefused);
  Frames(1);
  EXPECT_TRUE(Line()->gameObject().activeSelf());
  EXPECT_EQ(Line()->text(), "Progress cannot be saved: storage is blocked in this browser window, so progress will not "
                            "be kept here");
  Seconds(SaveNotice::kShowTime + 0.5f);
  EXPECT_FALSE(Line()->gameObject().activeSelf()) << "it fades away";
  Seconds(1.0f);
  EXPECT_FALSE(Line()->gameObject().activeSelf()) << "once in a run";
}

}  // namespace
