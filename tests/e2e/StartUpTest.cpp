// The brigade executable, run headless: a clean start-up, and a data folder that cannot be made.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/store/SaveLock.h"
#include "tests/helpers/ShellRun.h"
#include "tests/helpers/SqliteShell.h"
#include "tests/helpers/TempFolder.h"

namespace {

namespace fs = std::filesystem;

using Outcome = testing_support::ShellOutcome;
using testing_support::ReadFile;
constexpr auto Quote = testing_support::ShellQuote;

// Runs the game (`binary`, by default the one built) with `args`, its data home pointed at `home`
// so nothing outside the test folders is touched.
Outcome Brigade(const std::string& args, const fs::path& home, const fs::path& errFile,
                const std::string& binary = BRIGADE_BINARY) {
  return testing_support::RunInShell("env XDG_DATA_HOME=" + Quote(home.string()) + " " + Quote(binary) + " " + args,
                                     errFile.string() + ".out", errFile);
}

size_t EntriesIn(const fs::path& dir) {
  size_t n = 0;
  for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator(); ++it) ++n;
  return n;
}

TEST(StartUp, OneHeadlessFrameStartsCleanlyWithTheBannerInOrder) {
  testing_support::TempFolder data, home, logs;
  Outcome run = Brigade("--headless --frames 1 --data-dir " + Quote(data.path().string()), home.path(),
                    logs.path() / "stderr.txt");
  EXPECT_EQ(run.status, 0) << run.err;
  const size_t begin = run.err.find(" Launch Awake Begin......");
  const size_t version = run.err.find(" TarnicFrameWork Version:0.1.5");
  ASSERT_NE(begin, std::string::npos) << run.err;
  ASSERT_NE(version, std::string::npos) << run.err;
  EXPECT_LT(begin, version);
  EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
  EXPECT_TRUE(fs::exists(data.path() / "prefs.db"));
  EXPECT_EQ(EntriesIn(home.path()), 0u);  // the given folder, not the default one
}

// A sound driver that cannot start is never tried: a headless run plays silently from the start.
TEST(StartUp, AHeadlessRunLeavesTheSoundDeviceAlone) {
  testing_support::TempFolder data, home, logs;
  const fs::path err = logs.path() / "stderr.txt";
  Outcome run = testing_support::RunInShell("env SDL_AUDIODRIVER=no-such-driver XDG_DATA_HOME=" +
                                                Quote(home.path().string()) + " " + Quote(BRIGADE_BINARY) +
                                                " --headless --frames 1 --data-dir " + Quote(data.path().string()),
                                            err.string() + ".out", err);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err.find("audio"), std::string::npos) << run.err;
}

TEST(StartUp, ADataFolderThatCannotBeMadeExitsWithOneAndWritesNothing) {
  testing_support::TempFolder sandbox, home, logs;
  const fs::path blocker = sandbox.path() / "not-a-folder";
  std::ofstream(blocker) << "a file in the way";
  const fs::path wanted = blocker / "save";
  Outcome run = Brigade("--headless --frames 1 --data-dir " + Quote(wanted.string()), home.path(),
                    logs.path() / "stderr.txt");
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find(wanted.string()), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("could not be created"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("Launch Awake Begin"), std::string::npos) << "the game must not start: " << run.err;
  EXPECT_EQ(EntriesIn(sandbox.path()), 1u);
  EXPECT_EQ(fs::file_size(blocker), std::string("a file in the way").size());
  EXPECT_EQ(EntriesIn(home.path()), 0u);
}

// The test holds the save as a running copy of the game would; the copy started on it stops
// before reading or writing anything, and says who has it.
TEST(StartUp, ASecondCopyOnASaveInUseStopsWithFourAndTouchesNothing) {
  testing_support::TempFolder data, home, logs;
  const std::string dataDir = " --data-dir " + Quote(data.path().string());
  ASSERT_EQ(Brigade("--headless --frames 1" + dataDir, home.path(), logs.path() / "first.txt").status, 0);
  const std::string saved = ReadFile(data.path() / "prefs.db");
  engine::SaveLock first(data.path());
  ASSERT_EQ(first.result().outcome, engine::SaveLock::Outcome::Held);

  Outcome run = Brigade("--headless --frames 1" + dataDir, home.path(), logs.path() / "second.txt");
  EXPECT_EQ(run.status, 4) << run.err;
  EXPECT_NE(run.err.find("is in use by another copy of the game (process " + std::to_string(::getpid()) + ")"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(run.err.find("Launch Awake Begin"), std::string::npos) << "the game must not start: " << run.err;
  EXPECT_EQ(ReadFile(data.path() / "prefs.db"), saved);
  EXPECT_FALSE(fs::exists(data.path() / "prefs.db-wal")) << "the save was not opened";
}

// The showcase scene holds every kind of drawable; the world holding them is destroyed at exit,
// after the lists those components leave. Under the sanitizers any report fails the run.
// The game tears nothing down at exit but its files: after a clean exit the event log and the save are
// each one file, whole, with no write-ahead log or shared-memory file left beside them.
TEST(StartUp, ACleanExitLeavesTheEventLogAndTheSaveAsSingleFiles) {
  testing_support::TempFolder folder;
  const std::filesystem::path data = folder.path() / "data";
  const Outcome run = Brigade("--headless --frames 3 --data-dir " + Quote(data.string()), folder.path(),
                              folder.path() / "err.txt");
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* file : {"analytics.db", "prefs.db"}) {
    SCOPED_TRACE(file);
    EXPECT_TRUE(std::filesystem::exists(data / file));
    for (const char* beside : {"-wal", "-shm"}) {
      EXPECT_FALSE(std::filesystem::exists(data / (std::string(file) + beside))) << beside;
    }
  }
  if (testing_support::HaveSqliteShell()) {
    EXPECT_EQ(testing_support::SqliteShell(data / "analytics.db", "SELECT status, progress FROM events;"), "1|1\n")
        << "the level start is in the file itself";
  }
}

TEST(StartUp, TheShowcaseEndsCleanlyAtExit) {
  testing_support::TempFolder data, home, logs;
  Outcome run = Brigade("--headless --frames 3 --scene Scenes/Showcase --data-dir " + Quote(data.path().string()),
                        home.path(), logs.path() / "stderr.txt");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("runtime error"), std::string::npos) << run.err;
}

// What a new user meets at the end of a run and when asking: one line each.
TEST(StartUp, ARunSaysWhatItDidAndTheVersionIsShown) {
  testing_support::TempFolder data, home, logs;
  Outcome run = Brigade("--headless --frames 4 --data-dir " + Quote(data.path().string()), home.path(),
                        logs.path() / "headless.txt");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "brigade: ran 4 frames headless\n");

  run = Brigade("--version", home.path(), logs.path() / "version.txt");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind("brigade ", 0), 0u) << run.out;
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
  EXPECT_EQ(EntriesIn(home.path()), 0u);

  // A scene that is not there names the file that was looked for.
  run = Brigade("--headless --frames 1 --scene Showcase --data-dir " + Quote(data.path().string()), home.path(),
                logs.path() / "scene.txt");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find((fs::path(BRIGADE_ASSETS_DIR) / "Showcase.json").string()), std::string::npos) << run.err;
}

// `cmake --install` puts the resources where the installed executable finds them first, so an
// installed game starts whatever happens to the source tree.
TEST(StartUp, AnInstalledGameUsesItsInstalledResources) {
  testing_support::TempFolder prefix, data, home, logs;
  const std::string install = "cmake --install " + Quote(BRIGADE_TEST_HELPERS_DIR) + " --prefix " +
                              Quote(prefix.path().string()) + " >" + Quote((logs.path() / "install.txt").string()) +
                              " 2>&1";
  ASSERT_EQ(std::system(install.c_str()), 0) << ReadFile(logs.path() / "install.txt");
  const fs::path binary = prefix.path() / "bin" / "brigade";
  const fs::path assets = prefix.path() / "share" / "brigade" / "assets";
  ASSERT_TRUE(fs::exists(binary));
  ASSERT_TRUE(fs::exists(assets / "Scenes" / "Start.json"));

  Outcome run = Brigade("--headless --frames 2 --data-dir " + Quote(data.path().string()), home.path(),
                        logs.path() / "start.txt", binary.string());
  EXPECT_EQ(run.status, 0) << run.err;
  // The missing-scene message shows which resource folder is in use.
  run = Brigade("--headless --frames 1 --scene Nope --data-dir " + Quote(data.path().string()), home.path(),
                logs.path() / "nope.txt", binary.string());
  EXPECT_NE(run.err.find((assets / "Nope.json").string()), std::string::npos) << run.err;
}

TEST(StartUp, ABadOptionExitsWithUsage) {
  struct Case {
    const char* args;
    const char* mentions;
  };
  const Case cases[] = {
      {"--frames soon", "--frames"},
      {"--headless --frames 1 --data-dir ''", "--data-dir"},
      {"--headless", "--frames"},
      {"--headless --frames 1 --frames 2", "more than once"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    testing_support::TempFolder home, logs;
    Outcome run = Brigade(c.args, home.path(), logs.path() / "stderr.txt");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.mentions), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("usage: brigade"), std::string::npos) << run.err;
    EXPECT_EQ(EntriesIn(home.path()), 0u) << "nothing is written, not even the default save";
  }
}

}  // namespace
