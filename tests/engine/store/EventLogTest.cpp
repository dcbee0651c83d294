// The append-only event log: rows in arrival order with empty columns as NULL, kept across runs,
// never rewritten, and a damaged file moved aside.
#include "engine/store/EventLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "engine/core/Log.h"
#include "helpers/SqliteShell.h"
#include "helpers/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::HaveSqliteShell;
using testing_support::SqliteShell;
using testing_support::TempFolder;

// Exercises an append-only SQLite event log through Append and ReadAll, and through the sqlite3
// shell for what only a second connection can show: the journal mode and the refusal of UPDATE and
// DELETE. Two builders make the events, each leaving the columns it does not use unset, so that
// empty columns can be checked too. File-backed tests open "analytics.db" in their own TempFolder,
// and an inner scope closes the log where the file is used again afterwards. Tests that need the
// shell skip without it.
EventLog::Event Progress(int status, std::string level, std::optional<int> score = {}) {
  EventLog::Event e;
  e.kind = "progress";
  e.status = status;
  e.progress = std::move(level);
  e.score = score;
  return e;
}

EventLog::Event Design(std::string name, std::optional<double> value = {}) {
  EventLog::Event e;
  e.kind = "design";
  e.eventName = std::move(name);
  e.value = value;
  return e;
}

TEST(EventLog, RowsKeepArrivalOrderAndSurviveReopening) {
  TempFolder folder;
  {
    auto log = EventLog::Open(folder.path(), "analytics.db");
    ASSERT_NE(log, nullptr);
    ASSERT_TRUE(log->Append(Progress(1, "3")));
    ASSERT_TRUE(log->Append(Design("tutorial_done", 2.5)));
  }
  auto log = EventLog::Open(folder.path(), "analytics.db");
  ASSERT_NE(log, nullptr);
  // A score of 0 is a set value, unlike the missing score of the first row; both must read back as
  // they were given.
  ASSERT_TRUE(log->Append(Progress(2, "3", 0)));

  const auto rows = log->ReadAll();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].event.kind, "progress");
  EXPECT_EQ(rows[0].event.status, 1);
  EXPECT_EQ(rows[0].event.progress, "3");
  EXPECT_FALSE(rows[0].event.score.has_value());
  EXPECT_FALSE(rows[0].event.eventName.has_value());
  EXPECT_EQ(rows[1].event.eventName, "tutorial_done");
  EXPECT_EQ(rows[1].event.value, 2.5);
  EXPECT_FALSE(rows[1].event.status.has_value());
  EXPECT_EQ(rows[2].event.score, 0);
  // Ids need only rise, also across the reopening; gaps between them would pass.
  EXPECT_LT(rows[0].id, rows[1].id);
  EXPECT_LT(rows[1].id, rows[2].id);
  for (const auto& row : rows) {
    // regex_match must cover the whole text: 2026-01-02T03:04:05.678Z passes, the same time
    // without milliseconds does not.
    EXPECT_TRUE(std::regex_match(row.time, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)"))) << row.time;
  }
}

// What a developer sees with the shell, while the game still has the file open.
TEST(EventLog, ShellSeesEveryCommittedRowInWalMode) {
  if (!HaveSqliteShell()) GTEST_SKIP() << "sqlite3 shell not installed";
  TempFolder folder;
  auto log = EventLog::Open(folder.path(), "analytics.db");
  ASSERT_NE(log, nullptr);
  ASSERT_TRUE(log->Append(Progress(3, "game", 7)));
  ASSERT_TRUE(log->Append(Design("shop_opened")));
  // The shell prints NULL as nothing, so the first row ends in two bars for its unset event_name
  // and value.
  EXPECT_EQ(SqliteShell(log->path(),
                        "PRAGMA journal_mode; SELECT kind, status, progress, score, event_name, value FROM events "
                        "ORDER BY id;"),
            "wal\nprogress|3|game|7||\ndesign||||shop_opened|\n");
}

TEST(EventLog, RowsCannotBeChangedOrDeleted) {
  if (!HaveSqliteShell()) GTEST_SKIP() << "sqlite3 shell not installed";
  TempFolder folder;
  {
    auto log = EventLog::Open(folder.path(), "analytics.db");
    ASSERT_NE(log, nullptr);
    ASSERT_TRUE(log->Append(Progress(1, "1")));
  }
  const fs::path file = folder.path() / "analytics.db";
  // The shell bypasses EventLog, so the refusal has to come from the database file itself.
  EXPECT_NE(SqliteShell(file, "UPDATE events SET progress = '9';").find("append-only"), std::string::npos);
  EXPECT_NE(SqliteShell(file, "DELETE FROM events;").find("append-only"), std::string::npos);
  EXPECT_EQ(SqliteShell(file, "SELECT progress FROM events;"), "1\n");
}

TEST(EventLog, UnreadableFileIsMovedAsideAndAFreshLogStarts) {
  TempFolder folder;
  const fs::path file = folder.path() / "analytics.db";
  // The temporary stream closes at the end of this statement, so all 8192 bytes are in the file
  // before Open reads it.
  std::ofstream(file, std::ios::binary) << std::string(8192, '\x5A');
  LogCapture capture;

  auto log = EventLog::Open(folder.path(), "analytics.db");
  ASSERT_NE(log, nullptr);
  EXPECT_TRUE(log->Append(Design("after_recovery")));
  EXPECT_EQ(log->ReadAll().size(), 1u);

  int moved = 0;
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    // rfind from position 0 is a prefix test, so a side file under the moved name would be counted
    // as well.
    if (entry.path().filename().string().rfind("analytics.db.corrupt-", 0) == 0) ++moved;
  }
  EXPECT_EQ(moved, 1);
  EXPECT_TRUE(capture.HasPart(LogLevel::Error, "Event log " + file.string() + " could not be read"));
}

TEST(EventLog, TableOfAnotherShapeIsNotAppendedTo) {
  if (!HaveSqliteShell()) GTEST_SKIP() << "sqlite3 shell not installed";
  TempFolder folder;
  const fs::path file = folder.path() / "analytics.db";
  // This is a sound database whose events table has the wrong columns, so only a check of the
  // table's shape can reject it.
  SqliteShell(file, "CREATE TABLE events(name TEXT, amount INTEGER);");
  LogCapture capture;

  auto log = EventLog::Open(folder.path(), "analytics.db");
  ASSERT_NE(log, nullptr);
  EXPECT_TRUE(log->Append(Progress(1, "2")));
  EXPECT_TRUE(capture.HasPart(LogLevel::Error, "table events does not have the columns id (primary key), time"));
}

TEST(EventLog, InMemoryLogKeepsRowsForTheRun) {
  auto log = EventLog::OpenInMemory();
  ASSERT_NE(log, nullptr);
  EXPECT_TRUE(log->path().empty());
  ASSERT_TRUE(log->Append(Progress(1, "1")));
  ASSERT_TRUE(log->Append(Progress(2, "1", 0)));
  ASSERT_EQ(log->ReadAll().size(), 2u);
  EXPECT_EQ(log->ReadAll()[1].event.status, 2);
}

}  // namespace
}  // namespace engine
