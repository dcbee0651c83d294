// What the save's two files share: their write-ahead logs stay small through a long run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include "engine/store/EventLog.h"
#include "engine/store/PrefsStore.h"
#include "tests/helpers/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct WriterCase {
  const char* name;
  const char* fileName;
  // Opens the file in `folder` and makes `writes` committed writes, calling `after` after each.
  void (*run)(const fs::path& folder, int writes, const std::function<void()>& after);
};

const WriterCase kWriters[] = {
    {"prefs.db", PrefsStore::kFileName,
     [](const fs::path& folder, int writes, const std::function<void()>& after) {
       auto store = PrefsStore::Open(folder);
       ASSERT_NE(store, nullptr);
       for (int i = 0; i < writes; ++i) {
         ASSERT_TRUE(store->SetInt("Gold", i));
         after();
       }
     }},
    {"analytics.db", "analytics.db",
     [](const fs::path& folder, int writes, const std::function<void()>& after) {
       auto log = EventLog::Open(folder, "analytics.db");
       ASSERT_NE(log, nullptr);
       for (int i = 0; i < writes; ++i) {
         ASSERT_TRUE(log->Append(EventLog::Event{"progress", 1, std::to_string(i), std::nullopt, {}, {}}));
         after();
       }
     }},
};

// A small or nearly full disk must hold the save and its WAL: the WAL is folded into the file long
// before SQLite's own 1000 pages (4 MB): 200 writes (a level or two of play) would take it past 300 KiB.
TEST(SqliteFileTest, TheWriteAheadLogIsFoldedInLongBeforeItFillsASmallDisk) {
  for (const WriterCase& c : kWriters) {
    SCOPED_TRACE(c.name);
    testing_support::TempFolder folder;
    const fs::path wal = folder.path() / (std::string(c.fileName) + "-wal");
    std::uintmax_t peak = 0;
    c.run(folder.path(), 200, [&] {
      std::error_code ec;
      const std::uintmax_t size = fs::file_size(wal, ec);
      if (!ec) peak = std::max(peak, size);
    });
    EXPECT_GT(peak, 0u) << "the file is in WAL mode";
    EXPECT_LE(peak, 300u * 1024u) << "the WAL grew to " << peak << " bytes";
  }
}

}  // namespace
}  // namespace engine
