// Committed writes of the store files reach the folder's mirror together, and only they do.
#include "engine/store/FolderSync.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/store/EventLog.h"
#include "engine/store/PrefsStore.h"
#include "helpers/TempFolder.h"

namespace engine {
namespace {

using testing_support::TempFolder;

class FolderSyncTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FolderSync::SetMirror([this] { ++mirrors; });
    FolderSync::Flush();
    mirrors = 0;
  }
  void TearDown() override {
    FolderSync::Flush();
    FolderSync::SetMirror(nullptr);
  }
  int mirrors = 0;
};

TEST_F(FolderSyncTest, WritesOfOneFrameReachTheMirrorOnceAndReadsNever) {
  TempFolder folder;
  auto prefs = PrefsStore::Open(folder.path());
  auto log = EventLog::Open(folder.path(), "events.db");
  ASSERT_NE(prefs, nullptr);
  ASSERT_NE(log, nullptr);
  FolderSync::Flush();  // opening a new file writes its tables
  mirrors = 0;

  EXPECT_EQ(prefs->GetInt("Gold", 7), 7);
  EXPECT_FALSE(prefs->HasKey("Gold"));
  EXPECT_FALSE(FolderSync::pending()) << "a read committed nothing";

  ASSERT_TRUE(prefs->SetInt("Gold", 120));
  ASSERT_TRUE(prefs->SetString("Level", "3"));
  ASSERT_TRUE(prefs->DeleteKey("Gold"));
  EventLog::Event event;
  event.kind = "level_start";
  ASSERT_TRUE(log->Append(event));
  EXPECT_TRUE(FolderSync::pending());
  EXPECT_TRUE(FolderSync::Flush());
  EXPECT_EQ(mirrors, 1);
  EXPECT_FALSE(FolderSync::Flush()) << "nothing new since the last mirror";
  EXPECT_EQ(mirrors, 1);

  ASSERT_TRUE(prefs->SetInt("Gold", 5));
  EXPECT_TRUE(FolderSync::Flush());
  EXPECT_EQ(mirrors, 2);
}

TEST_F(FolderSyncTest, InMemoryStoresHaveNothingToMirror) {
  auto prefs = PrefsStore::OpenInMemory();
  ASSERT_NE(prefs, nullptr);
  ASSERT_TRUE(prefs->SetInt("Gold", 1));
  EXPECT_FALSE(FolderSync::pending());
}

// The commit hook takes the place of SQLite's automatic checkpoint: without one of its own the WAL
// would grow with every write for as long as the game runs.
TEST_F(FolderSyncTest, TheWalStillCheckpointsAfterManyWrites) {
  TempFolder folder;
  auto prefs = PrefsStore::Open(folder.path());
  ASSERT_NE(prefs, nullptr);
  const std::string big(16 * 1024, 'x');  // about four pages a write
  for (int i = 0; i < 600; ++i) ASSERT_TRUE(prefs->SetString("blob", big + std::to_string(i)));
  const auto wal = folder.path() / (std::string(PrefsStore::kFileName) + "-wal");
  ASSERT_TRUE(std::filesystem::exists(wal));
  // 600 writes of four or more pages are past 2400 pages; a checkpointed WAL restarts below ~1000.
  EXPECT_LT(std::filesystem::file_size(wal), 1100u * 4096u);
  EXPECT_EQ(prefs->GetString("blob", ""), big + "599");
}

}  // namespace
}  // namespace engine
