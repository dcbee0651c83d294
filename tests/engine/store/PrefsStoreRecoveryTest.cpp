// A damaged save file is moved aside, reported with both paths, and play goes on with a fresh store.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/PrefsStore.h"
#include "helpers/SqliteShell.h"
#include "helpers/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

constexpr const char* kFolderMark = "<folder>";

void WriteFile(const fs::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

// Name -> content of every entry of the folder (folders marked, not descended into).
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::string content = kFolderMark;
    if (!entry.is_directory()) {
      std::ifstream in(entry.path(), std::ios::binary);
      content.assign(std::istreambuf_iterator<char>(in), {});
    }
    entries[entry.path().filename().string()] = content;
  }
  return entries;
}

// A store with enough rows to span several pages, closed so its WAL is folded into the file.
void WriteRealStore(const fs::path& folder) {
  auto store = PrefsStore::Open(folder);
  ASSERT_NE(store, nullptr);
  for (int i = 0; i < 300; ++i) ASSERT_TRUE(store->SetString("key" + std::to_string(i), std::string(200, 'v')));
}

void OverwritePage(const fs::path& file, int page) {
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(4096 * page);
  const std::string junk(4096, '\xAB');
  f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

struct DamageCase {
  const char* name;
  // Leaves a store file in `folder` that cannot be used; returns false to skip the case.
  bool (*damage)(const fs::path& folder);
};

const DamageCase kDamageCases[] = {
    {"not a database, with stray WAL and shared-memory files",
     [](const fs::path& folder) {
       WriteFile(folder / "prefs.db", std::string(5000, 'G') + "arbage");
       WriteFile(folder / "prefs.db-wal", "stray wal");
       WriteFile(folder / "prefs.db-shm", "stray shm");
       return true;
     }},
    {"a damaged page that only quick_check notices",
     [](const fs::path& folder) {
       WriteRealStore(folder);
       OverwritePage(folder / "prefs.db", 3);
       return true;
     }},
    {"cut short",
     [](const fs::path& folder) {
       WriteRealStore(folder);
       fs::resize_file(folder / "prefs.db", 4096 * 3);
       return true;
     }},
    {"a prefs table of another shape",
     [](const fs::path& folder) {
       if (!testing_support::HaveSqliteShell()) return false;
       testing_support::SqliteShell(folder / "prefs.db", "CREATE TABLE prefs(name TEXT, amount INTEGER);");
       return fs::exists(folder / "prefs.db");
     }},
    {"a folder where the file should be",
     [](const fs::path& folder) {
       fs::create_directory(folder / "prefs.db");
       WriteFile(folder / "prefs.db" / "inside", "kept");
       return true;
     }},
};

TEST(PrefsStoreRecoveryTest, DamagedFileIsMovedAsideAndPlayGoesOn) {
  for (const DamageCase& c : kDamageCases) {
    SCOPED_TRACE(c.name);
    TempFolder temp;
    const fs::path folder = temp.path();
    WriteFile(folder / "notes.txt", "another file of the game");
    if (!c.damage(folder)) {
      ADD_FAILURE() << "case could not be set up (sqlite3 shell missing?)";
      continue;
    }
    const auto before = Snapshot(folder);

    LogCapture log;
    auto store = PrefsStore::Open(folder);
    ASSERT_NE(store, nullptr);

    // Exactly one moved copy, named after the UTC time.
    const std::regex movedName(R"(prefs\.db\.corrupt-\d{8}T\d{6}Z)");
    std::string moved;
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (std::regex_match(name, movedName)) {
        EXPECT_TRUE(moved.empty()) << "second moved copy " << name;
        moved = name;
      }
    }
    ASSERT_FALSE(moved.empty());

    // One error line names the damaged file and where it went.
    const std::string from = (folder / "prefs.db").string();
    const std::string to = (folder / moved).string();
    EXPECT_TRUE(std::any_of(log.entries().begin(), log.entries().end(), [&](const LogEntry& e) {
      return e.level == LogLevel::Error && e.text.find(from) != std::string::npos &&
             e.text.find(to) != std::string::npos;
    })) << "no error naming " << from << " and " << to;

    // Nothing is lost: the damaged file and its side files are under the moved name, every
    // other file is untouched.
    const auto after = Snapshot(folder);
    for (const auto& [name, content] : before) {
      const std::string expectedName = name.rfind("prefs.db", 0) == 0 ? moved + name.substr(8) : name;
      const auto found = after.find(expectedName);
      ASSERT_NE(found, after.end()) << expectedName << " missing; folder has " << [&] {
        std::string names;
        for (const auto& [n, unused] : after) names += n + " ";
        return names;
      }();
      // The shared-memory file is SQLite's scratch index over the WAL and is rewritten by any
      // connection; the WAL itself must keep its bytes.
      if (!name.ends_with("-shm")) EXPECT_TRUE(found->second == content) << expectedName << " was changed";
    }
    if (before.at("prefs.db") == kFolderMark) EXPECT_TRUE(fs::exists(folder / moved / "inside"));
    // Reading the damaged file must not leave side files of its own beside the moved copy.
    for (const auto& [name, unused] : after) {
      if (name.rfind(moved, 0) == 0) EXPECT_TRUE(before.contains("prefs.db" + name.substr(moved.size()))) << name;
    }

    // The fresh store works and keeps what it is given.
    EXPECT_EQ(store->GetString("key1", "fresh"), "fresh");
    ASSERT_TRUE(store->SetInt("Gold", 5));
    store.reset();
    log.Clear();
    store = PrefsStore::Open(folder);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("Gold", 0), 5);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
  }
}

// A process killed right after creating the file leaves it empty: that is a new store, not damage.
TEST(PrefsStoreRecoveryTest, EmptyFileIsTakenAsANewStore) {
  TempFolder temp;
  WriteFile(temp.path() / "prefs.db", "");
  LogCapture log;
  auto store = PrefsStore::Open(temp.path());
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->SetInt("Level", 2));
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
  EXPECT_EQ(std::distance(fs::directory_iterator(temp.path()), fs::directory_iterator()), 3)
      << "expected prefs.db with its -wal and -shm only";
}

// Runs `open` in a child process that may not use what `deny` locked away from it, and returns the
// child's lowercased error lines, or nullopt when no such process can be made here. As root, the
// child becomes the unprivileged user "nobody" (root reads any file); otherwise the modes do it.
struct DenyCase {
  const char* name;
  // Leaves a store in `folder` that the child may not open; `asRoot` tells how to lock it away.
  void (*deny)(const fs::path& folder, bool asRoot);
};

constexpr uid_t kNobody = 65534;

std::optional<std::string> OpenInDeniedChild(const fs::path& folder, std::string& childErrors) {
  int out[2];
  if (::pipe(out) != 0) return std::nullopt;
  const pid_t pid = ::fork();
  if (pid < 0) return std::nullopt;
  if (pid == 0) {
    ::close(out[0]);
    if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(3);
    std::string report;
    {
      LogCapture log;
      auto store = PrefsStore::Open(folder);
      report = store ? "opened\n" : "refused\n";
      for (const LogEntry& e : log.entries())
        if (e.level == LogLevel::Error) report += e.text + "\n";
    }
    const ssize_t written = ::write(out[1], report.data(), report.size());
    ::_exit(written == static_cast<ssize_t>(report.size()) ? 0 : 4);
  }
  ::close(out[1]);
  std::string report;
  char buffer[512];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 3) return std::nullopt;
  for (char& c : report) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  childErrors = report;
  return report.substr(0, report.find('\n'));
}

const DenyCase kDenyCases[] = {
    {"a save of another owner with mode 600",
     [](const fs::path& folder, bool asRoot) {
       WriteRealStore(folder);
       fs::permissions(folder / "prefs.db", fs::perms::owner_read | fs::perms::owner_write);
       if (asRoot) {
         // The folder is the player's, the file someone else's.
         EXPECT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
       } else {
         fs::permissions(folder / "prefs.db", fs::perms::none);
       }
     }},
    {"a folder the game may not write, with no save yet",
     [](const fs::path& folder, bool asRoot) {
       if (!asRoot) fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
     }},
};

// A save the game may not open is somebody's progress: it stays where and as it is, the error says
// why, and the caller plays on without it.
TEST(PrefsStoreRecoveryTest, FileThatMayNotBeOpenedIsLeftWhereItIs) {
  const bool asRoot = ::geteuid() == 0;
  for (const DenyCase& c : kDenyCases) {
    SCOPED_TRACE(c.name);
    TempFolder temp;
    const fs::path folder = temp.path();
    c.deny(folder, asRoot);
    const auto before = Snapshot(folder);

    std::string errors;
    const auto outcome = OpenInDeniedChild(folder, errors);
    fs::permissions(folder, fs::perms::owner_all);
    if (!outcome) GTEST_SKIP() << "no process without the right to the file can be started here";

    EXPECT_EQ(*outcome, "refused");
    EXPECT_NE(errors.find("permission denied"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("moved"), std::string::npos) << errors;
    EXPECT_TRUE(Snapshot(folder) == before) << "the folder was changed; errors: " << errors;
  }
}

// A save the player may not write still holds their progress: it opens read-only, play goes on in
// memory from what it holds, the store says why nothing is saved, and the files stay as they are.
struct ReadOnlyCase {
  const char* name;
  void (*lock)(const fs::path& folder, bool asRoot);
};

const ReadOnlyCase kReadOnlyCases[] = {
    {"a save file the player may not write, in their own folder",
     [](const fs::path& folder, bool asRoot) {
       fs::permissions(folder / "prefs.db", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       if (asRoot) EXPECT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
     }},
    {"a folder the player may not write",
     [](const fs::path& folder, bool asRoot) {
       if (asRoot) {
         fs::permissions(folder / "prefs.db", fs::perms::all);
         fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
       } else {
         fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
       }
     }},
};

TEST(PrefsStoreRecoveryTest, ASaveThatMayNotBeWrittenOpensWithItsProgressInMemory) {
  const bool asRoot = ::geteuid() == 0;
  for (const ReadOnlyCase& c : kReadOnlyCases) {
    SCOPED_TRACE(c.name);
    TempFolder temp;
    const fs::path folder = temp.path();
    {
      auto store = PrefsStore::Open(folder);
      ASSERT_NE(store, nullptr);
      ASSERT_TRUE(store->SetInt("Level", 4));
      ASSERT_TRUE(store->SetInt("Gold", 520));
    }
    fs::permissions(folder, fs::perms::owner_all | fs::perms::others_exec | fs::perms::others_read);
    c.lock(folder, asRoot);
    const auto before = Snapshot(folder);

    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t pid = ::fork();
    if (pid < 0) GTEST_SKIP() << "no other process can be started here";
    if (pid == 0) {
      ::close(out[0]);
      if (asRoot && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(3);
      std::string report = "refused";
      if (auto store = PrefsStore::Open(folder)) {
        const bool kept = store->SetInt("Gold", 620) && store->GetInt("Gold", 0) == 620;
        report = "level " + std::to_string(store->GetInt("Level", 0)) + ", " + store->unsavedReason() +
                 (kept ? ", kept" : ", lost");
      }
      const ssize_t written = ::write(out[1], report.data(), report.size());
      ::_exit(written == static_cast<ssize_t>(report.size()) ? 0 : 4);
    }
    ::close(out[1]);
    std::string report;
    char buffer[256];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    fs::permissions(folder, fs::perms::owner_all);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3) GTEST_SKIP() << "no process without the right to write can be started here";

    EXPECT_EQ(report, "level 4, the save is read-only, kept");
    EXPECT_TRUE(Snapshot(folder) == before) << "the save was changed";
  }
}

}  // namespace
}  // namespace engine
