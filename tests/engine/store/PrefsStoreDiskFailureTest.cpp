// A disk that stops taking writes in play: the file keeps its last saved state, and the run goes on
// in memory with every change the game made, so what it reads is what it wrote.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/store/EventLog.h"
#include "engine/store/PrefsStore.h"
#include "helpers/FailingDisk.h"
#include "helpers/TempFolder.h"

namespace engine {
namespace {

using testing_support::FailingDisk;
using testing_support::TempFolder;

struct FailureCase {
  const char* name;
  int error;
  // Whether the failure meets a won level's group (at its commit) or a single write.
  bool inGroup;
  const char* reason;
};

const FailureCase kFailures[] = {
    {"a full disk, at the commit of a group", SQLITE_FULL, true, "the disk is full"},
    {"a failing disk, on a single write", SQLITE_IOERR_WRITE, false, "disk I/O error"},
};

TEST(PrefsStoreDiskFailureTest, TheFileKeepsItsLastSavedStateAndPlayGoesOnWithWhatWasWritten) {
  for (const FailureCase& c : kFailures) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    FailingDisk disk;
    auto store = PrefsStore::Open(folder.path());
    ASSERT_NE(store, nullptr);
    // Level 2 is under way: its first fire is out.
    ASSERT_TRUE(store->SetInt("Level", 2));
    ASSERT_TRUE(store->SetInt("Fire0", 1));
    ASSERT_TRUE(store->SetInt("Gold", 500));
    EXPECT_EQ(store->unsavedReason(), "");

    disk.Fail(c.error);
    LogCapture log;
    // Level 2 is won: the next level, its flags cleared, its pay.
    if (c.inGroup) ASSERT_TRUE(store->BeginGroup());
    EXPECT_TRUE(store->SetInt("Level", 3));
    EXPECT_TRUE(store->SetInt("Fire0", 0));
    EXPECT_TRUE(store->SetInt("Gold", 600));
    if (c.inGroup) EXPECT_TRUE(store->EndGroup());
    EXPECT_TRUE(store->SetString("LastSignedTime", "1/2/2027 12:00:00 AM"));

    EXPECT_EQ(store->GetInt("Level", 0), 3);
    EXPECT_EQ(store->GetInt("Fire0", 1), 0) << "the next level must not start with the last one's fires out";
    EXPECT_EQ(store->GetInt("Gold", 0), 600);
    EXPECT_EQ(store->GetString("LastSignedTime", ""), "1/2/2027 12:00:00 AM");
    EXPECT_EQ(store->unsavedReason(), c.reason);
    EXPECT_TRUE(log.HasPart(LogLevel::Error, "goes on in memory: " + std::string(c.reason)));
    EXPECT_LE(log.CountLevel(LogLevel::Error), 3) << "the failure is told once, not at every later write";

    // The disk is fine again, but this run writes no more to it: the next start finds level 2.
    disk.Heal();
    EXPECT_TRUE(store->SetInt("Gold", 700));
    store.reset();
    auto next = PrefsStore::Open(folder.path());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetInt("Level", 0), 2);
    EXPECT_EQ(next->GetInt("Fire0", 0), 1);
    EXPECT_EQ(next->GetInt("Gold", 0), 500);
    EXPECT_FALSE(next->HasKey("LastSignedTime"));
    EXPECT_EQ(next->unsavedReason(), "");
  }
}

TEST(PrefsStoreDiskFailureTest, TheEventLogGoesOnInMemoryAndItsFileKeepsWhatItHad) {
  TempFolder folder;
  FailingDisk disk;
  auto log = EventLog::Open(folder.path(), "analytics.db");
  ASSERT_NE(log, nullptr);
  ASSERT_TRUE(log->Append(EventLog::Event{"progress", 1, std::string("1"), {}, {}, {}}));
  disk.Fail();
  LogCapture lines;
  EXPECT_TRUE(log->Append(EventLog::Event{"progress", 2, std::string("1"), 0, {}, {}}));
  EXPECT_TRUE(log->Append(EventLog::Event{"progress", 1, std::string("2"), {}, {}, {}}));
  EXPECT_EQ(log->ReadAll().size(), 3u);
  EXPECT_EQ(lines.CountLevel(LogLevel::Error), 2) << "the failed append and the move to memory, once";
  disk.Heal();
  log.reset();
  EXPECT_EQ(EventLog::Open(folder.path(), "analytics.db")->ReadAll().size(), 1u);
}

}  // namespace
}  // namespace engine
