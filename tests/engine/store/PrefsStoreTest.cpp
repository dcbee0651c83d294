// Values, kinds, persistence and write failures of the preferences store.
#include "engine/store/PrefsStore.h"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "helpers/RefusingSave.h"
#include "helpers/SqliteShell.h"
#include "helpers/TempFolder.h"

namespace engine {
namespace {

using testing_support::HaveSqliteShell;
using testing_support::SqliteShell;
using testing_support::TempFolder;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(PrefsStoreTest, AbsentKeyReadsAsCallersDefault) {
  auto store = PrefsStore::OpenInMemory();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("Gold", 42), 42);
  EXPECT_EQ(store->GetFloat("Gold", 1.5f), 1.5f);
  EXPECT_EQ(store->GetString("Gold", "none"), "none");
  EXPECT_FALSE(store->HasKey("Gold"));
  EXPECT_TRUE(store->path().empty());
}

// Every edge of each kind is written to a file, the store is closed and opened again, and each
// value must come back exactly (floats bit for bit).
TEST(PrefsStoreTest, ValuesComeBackExactlyAfterReopen) {
  const std::int32_t ints[] = {0, 1, -1, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max()};
  const float floats[] = {0.1f, -2.25f, 0.0f, -0.0f, std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::max(), kInf, -kInf};
  const std::string strings[] = {"", "3/7/2024 12:00:00 AM", "Stra\xC3\x9F" "e \xE7\x81\xAB", std::string("a\0b", 3),
                                 std::string(10000, 'x')};
  TempFolder folder;
  {
    auto store = PrefsStore::Open(folder.path());
    ASSERT_NE(store, nullptr);
    for (size_t i = 0; i < std::size(ints); ++i) ASSERT_TRUE(store->SetInt("i" + std::to_string(i), ints[i]));
    for (size_t i = 0; i < std::size(floats); ++i) ASSERT_TRUE(store->SetFloat("f" + std::to_string(i), floats[i]));
    for (size_t i = 0; i < std::size(strings); ++i) ASSERT_TRUE(store->SetString("s" + std::to_string(i), strings[i]));
    ASSERT_TRUE(store->SetFloat("nan", kNaN));
    ASSERT_TRUE(store->SetInt("", 5));
  }
  auto store = PrefsStore::Open(folder.path());
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->path(), folder.path() / "prefs.db");
  for (size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(store->GetInt("i" + std::to_string(i), 7), ints[i]) << i;
  for (size_t i = 0; i < std::size(floats); ++i) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store->GetFloat("f" + std::to_string(i), 7.0f)),
              std::bit_cast<std::uint32_t>(floats[i]))
        << i;
  }
  for (size_t i = 0; i < std::size(strings); ++i) {
    EXPECT_EQ(store->GetString("s" + std::to_string(i), "?"), strings[i]) << i;
  }
  EXPECT_TRUE(std::isnan(store->GetFloat("nan", 0.0f)));
  // The empty key is a key like any other, not NULL.
  EXPECT_EQ(store->GetInt("", 0), 5);
  EXPECT_TRUE(store->HasKey(""));
}

// Each kind in turn replaces the value under one key; only a read of that same kind sees it.
TEST(PrefsStoreTest, ValueOfAnotherKindReadsAsDefault) {
  auto store = PrefsStore::OpenInMemory();
  ASSERT_NE(store, nullptr);
  struct Case {
    const char* written;
    bool (*write)(PrefsStore&);
  };
  const Case cases[] = {
      {"int", [](PrefsStore& s) { return s.SetInt("k", 3); }},
      {"float", [](PrefsStore& s) { return s.SetFloat("k", 3.0f); }},
      {"string", [](PrefsStore& s) { return s.SetString("k", "3"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    ASSERT_TRUE(c.write(*store));
    const std::string kind = c.written;
    EXPECT_EQ(store->GetInt("k", -9), kind == "int" ? 3 : -9);
    EXPECT_EQ(store->GetFloat("k", -9.0f), kind == "float" ? 3.0f : -9.0f);
    EXPECT_EQ(store->GetString("k", "d"), kind == "string" ? "3" : "d");
    EXPECT_TRUE(store->HasKey("k"));
  }
}

TEST(PrefsStoreTest, KeysAreCaseSensitive) {
  auto store = PrefsStore::OpenInMemory();
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(store->SetInt("Gold", 100));
  EXPECT_EQ(store->GetInt("gold", 0), 0);
  EXPECT_FALSE(store->HasKey("GOLD"));
  ASSERT_TRUE(store->SetInt("gold", 1));
  EXPECT_EQ(store->GetInt("Gold", 0), 100);
}

TEST(PrefsStoreTest, DeletionsPersist) {
  TempFolder folder;
  {
    auto store = PrefsStore::Open(folder.path());
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->SetInt("Gold", 1));
    ASSERT_TRUE(store->SetString("LastSignedTime", "x"));
    ASSERT_TRUE(store->DeleteKey("Gold"));
    EXPECT_TRUE(store->DeleteKey("never there"));
    EXPECT_FALSE(store->HasKey("Gold"));
    EXPECT_TRUE(store->HasKey("LastSignedTime"));
  }
  {
    auto store = PrefsStore::Open(folder.path());
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->HasKey("Gold"));
    EXPECT_EQ(store->GetString("LastSignedTime", ""), "x");
    ASSERT_TRUE(store->DeleteAll());
    EXPECT_FALSE(store->HasKey("LastSignedTime"));
    ASSERT_TRUE(store->SetInt("Level", 2));
  }
  auto store = PrefsStore::Open(folder.path());
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->HasKey("LastSignedTime"));
  EXPECT_EQ(store->GetInt("Level", 1), 2);
}

// The save can be read with the sqlite3 shell while the game runs, and every set is committed
// (visible to another process) the moment it returns.
TEST(PrefsStoreTest, CommittedRowsAreReadableFromTheShell) {
  if (!HaveSqliteShell()) GTEST_SKIP() << "sqlite3 shell not installed";
  TempFolder folder;
  auto store = PrefsStore::Open(folder.path() / "deeper" / "still");
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(store->SetInt("Gold", 250));
  ASSERT_TRUE(store->SetFloat("Volume", 0.5f));
  ASSERT_TRUE(store->SetString("LastSignedTime", "12/22/2026 12:00:00 AM"));
  ASSERT_TRUE(store->SetInt("Gold", 300));
  EXPECT_EQ(SqliteShell(store->path(), "PRAGMA journal_mode; SELECT key, kind, value FROM prefs ORDER BY key;"),
            "wal\n"
            "Gold|int|300\n"
            "LastSignedTime|string|12/22/2026 12:00:00 AM\n"
            "Volume|float|0.5\n");
}

TEST(PrefsStoreTest, WriteBlockedByAnotherProcessFailsLoudly) {
  if (!HaveSqliteShell()) GTEST_SKIP() << "sqlite3 shell not installed";
  TempFolder folder;
  auto store = PrefsStore::Open(folder.path());
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(store->SetInt("Gold", 1));
  // The shell takes the write lock and keeps it until it reads the next line.
  FILE* shell = ::popen(("sqlite3 '" + store->path().string() + "' >/dev/null 2>&1").c_str(), "w");
  ASSERT_NE(shell, nullptr);
  std::fputs(".timeout 5000\nBEGIN EXCLUSIVE; UPDATE prefs SET value = value;\n", shell);
  std::fflush(shell);
  LogCapture log;
  bool failed = false;
  // The shell starts asynchronously: write until its lock is in place.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  int gold = 1;
  while (!failed && std::chrono::steady_clock::now() < deadline) {
    EXPECT_TRUE(store->SetInt("Gold", ++gold)) << "a write the file cannot take is kept in memory";
    failed = !store->unsavedReason().empty();
    // Pauses leave the shell room to take the lock between our writes.
    if (!failed) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::fputs("ROLLBACK;\n.quit\n", shell);
  ::pclose(shell);
  ASSERT_TRUE(failed) << "the shell never took the lock";
  EXPECT_TRUE(log.HasPart(LogLevel::Error, "could not write key \"Gold\""));
  EXPECT_TRUE(log.HasPart(LogLevel::Error, store->path().string()));
  EXPECT_EQ(store->unsavedReason(), "the save is in use by another program");
  // Play goes on in memory, and reads return what was written.
  EXPECT_EQ(store->GetInt("Gold", 0), gold);
  EXPECT_TRUE(store->SetInt("Gold", gold + 1));
  EXPECT_EQ(store->GetInt("Gold", 0), gold + 1);
  EXPECT_EQ(SqliteShell(store->path(), "SELECT value FROM prefs WHERE key = 'Gold';"), std::to_string(gold - 1) + "\n")
      << "the file keeps its last saved state";
}

// A save that keeps refusing writes says so once per key: the game writes at event rate and
// would otherwise bury every other line of the log.
TEST(PrefsStoreTest, RefusedWriteIsLoggedOncePerKey) {
  TempFolder folder;
  auto store = testing_support::OpenSaveThatRefusesWrites(folder.path());
  if (!store) GTEST_SKIP() << "sqlite3 shell not installed";
  LogCapture log;
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(store->SetInt("Gold", i));
    EXPECT_FALSE(store->SetString("LastSignedTime", "1/1/2026"));
  }
  EXPECT_FALSE(store->HasKey("Gold"));
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 2);
  EXPECT_TRUE(log.HasPart(LogLevel::Error, "could not write key \"Gold\""));
  EXPECT_TRUE(log.HasPart(LogLevel::Error, "could not write key \"LastSignedTime\""));
}

TEST(PrefsStoreTest, OpenFailsWhenTheFolderCannotBeMade) {
  TempFolder folder;
  const auto blocker = folder.path() / "file";
  std::ofstream(blocker) << "a file where a folder should go";
  LogCapture log;
  EXPECT_EQ(PrefsStore::Open(blocker / "save"), nullptr);
  EXPECT_TRUE(log.HasPart(LogLevel::Error, (blocker / "save").string()));
}

}  // namespace
}  // namespace engine
