// The in-memory copy of a save: it holds what the save holds, and the save's folder stays exactly as
// it was, whether the game closed cleanly, is still playing on it, or left a damaged file.
#include "engine/store/PrefsStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "helpers/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

// Every file of a folder with its bytes: what "nothing was written there" is checked against.
std::map<std::string, std::string> Contents(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    files[entry.path().filename().string()] = bytes.str();
  }
  return files;
}

void WriteProgress(PrefsStore& store) {
  ASSERT_TRUE(store.SetInt("Level", 4));
  ASSERT_TRUE(store.SetInt("Gold", 520));
  ASSERT_TRUE(store.SetFloat("Volume", 0.25f));
  ASSERT_TRUE(store.SetFloat("Odd", std::nanf("")));
  ASSERT_TRUE(store.SetString("LastSignedTime", "1/2/2027 12:00:00 AM"));
}

void ExpectProgress(const PrefsStore& copy) {
  EXPECT_EQ(copy.GetInt("Level", 1), 4);
  EXPECT_EQ(copy.GetInt("Gold", 0), 520);
  EXPECT_EQ(copy.GetFloat("Volume", 1.0f), 0.25f);
  EXPECT_TRUE(std::isnan(copy.GetFloat("Odd", 0.0f)));
  EXPECT_EQ(copy.GetString("LastSignedTime", ""), "1/2/2027 12:00:00 AM");
}

// Folder names a look may meet: plain, and with the characters that mean something in a URI.
class PrefsStoreCopyTest : public testing::TestWithParam<const char*> {};

TEST_P(PrefsStoreCopyTest, AClosedSaveIsCopiedAndItsFolderIsLeftByteForByte) {
  TempFolder temp;
  const fs::path folder = temp.path() / GetParam();
  {
    auto save = PrefsStore::Open(folder);
    ASSERT_NE(save, nullptr);
    WriteProgress(*save);
  }
  const auto before = Contents(folder);
  ASSERT_EQ(before.size(), 1u) << "a cleanly closed save is one file";
  auto copy = PrefsStore::OpenCopyInMemory(folder);
  ASSERT_NE(copy, nullptr);
  ExpectProgress(*copy);
  EXPECT_TRUE(copy->path().empty());
  ASSERT_TRUE(copy->SetInt("Gold", 9999));
  ASSERT_TRUE(copy->SetInt("Level", 1));
  copy.reset();
  EXPECT_EQ(Contents(folder), before);
  auto reopened = PrefsStore::Open(folder);
  EXPECT_EQ(reopened->GetInt("Gold", 0), 520);
}

INSTANTIATE_TEST_SUITE_P(Folders, PrefsStoreCopyTest, testing::Values("save", "a save?x=1#top 100%"));

// The player's game is still running: its last commit sits in the WAL and is part of the copy,
// and the game goes on writing afterwards as if nobody had looked.
TEST(PrefsStoreCopyTest, ASaveInPlayIsCopiedWithItsLastWriteAndThePlayerGoesOn) {
  TempFolder folder;
  auto save = PrefsStore::Open(folder.path());
  ASSERT_NE(save, nullptr);
  WriteProgress(*save);
  ASSERT_TRUE(fs::exists(folder.path() / "prefs.db-wal"));
  {
    auto copy = PrefsStore::OpenCopyInMemory(folder.path());
    ASSERT_NE(copy, nullptr);
    ExpectProgress(*copy);
    ASSERT_TRUE(copy->SetInt("Gold", 1));
  }
  EXPECT_TRUE(fs::exists(folder.path() / "prefs.db-wal")) << "the player's WAL is theirs to fold in";
  EXPECT_TRUE(save->SetInt("Gold", 530));
  save.reset();
  auto reopened = PrefsStore::Open(folder.path());
  EXPECT_EQ(reopened->GetInt("Gold", 0), 530);
  EXPECT_EQ(reopened->GetInt("Level", 0), 4);
}

TEST(PrefsStoreCopyTest, NoSaveYetGivesAnEmptyCopyAndCreatesNothing) {
  TempFolder temp;
  const fs::path folder = temp.path() / "never-played";
  auto copy = PrefsStore::OpenCopyInMemory(folder);
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->HasKey("Level"));
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_NE(PrefsStore::OpenCopyInMemory({}), nullptr);
}

// A damaged save is not a look's to repair: the copy is empty, the reason is logged once, and the
// file stays where it is for the game itself to deal with.
TEST(PrefsStoreCopyTest, ADamagedSaveGivesAnEmptyCopyAndIsLeftWhereItIs) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {{"text", "this is not a database, it is a note\n"},
                        {"a torn header", std::string("SQLite format 3\0", 16) + std::string(4000, '\x7f')}};
  for (const Case& c : cases) {
    TempFolder folder;
    std::ofstream(folder.path() / "prefs.db", std::ios::binary) << c.bytes;
    const auto before = Contents(folder.path());
    LogCapture log;
    auto copy = PrefsStore::OpenCopyInMemory(folder.path());
    ASSERT_NE(copy, nullptr) << c.what;
    EXPECT_FALSE(copy->HasKey("Level")) << c.what;
    EXPECT_TRUE(copy->SetInt("Gold", 5)) << c.what << ": the copy is a working store";
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1) << c.what;
    EXPECT_TRUE(log.HasPart(LogLevel::Error, (folder.path() / "prefs.db").string())) << c.what;
    copy.reset();
    EXPECT_EQ(Contents(folder.path()), before) << c.what;
  }
}

}  // namespace
}  // namespace engine
