// The whole game played by the autoplay bot through the real executable, headless with the fixed frame
// time: it wins the first three levels from a fresh save in under ten simulated minutes each; a recorded
// session replayed on two copies of one save leaves the same save as the recording; a broken recording
// stops the run naming its line before the save is touched; kills during play lose nothing.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/helpers/SqliteShell.h"
#include "tests/helpers/ShellRun.h"
#include "tests/helpers/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using Outcome = testing_support::ShellOutcome;
constexpr auto Quote = testing_support::ShellQuote;

Outcome Brigade(const std::string& args, const fs::path& logs) {
  return testing_support::RunInShell(Quote(BRIGADE_BINARY) + " --headless " + args, logs / "out.txt", logs / "err.txt");
}

// The save's keys and values, in key order (the file's bytes when there is no sqlite3 shell).
std::string SaveContents(const fs::path& dir) {
  if (testing_support::HaveSqliteShell()) return testing_support::SqliteShell(dir / "prefs.db", "select * from prefs order by key");
  return ReadFile(dir / "prefs.db");
}

TEST(Bot, WinsTheFirstThreeLevelsFromAFreshSaveInUnderTenSimulatedMinutesEach) {
  testing_support::TempFolder save, logs;
  // Ten minutes a level at 60 frames a second is the whole allowance; the bot stops after its third win.
  const Outcome run = Brigade("--seed 1 --autoplay --levels 3 --frames 108000 --data-dir " + Quote(save.path().string()), logs.path());
  ASSERT_EQ(run.status, 0) << run.out << run.err.substr(run.err.size() > 3000 ? run.err.size() - 3000 : 0);
  const std::regex won(R"(won level (\d+) layout (\d+) time ([0-9.]+) s .* elevator (\d+) )");
  std::vector<int> levels;
  int elevatorWins = 0;
  for (auto it = std::sregex_iterator(run.out.begin(), run.out.end(), won); it != std::sregex_iterator(); ++it) {
    levels.push_back(std::stoi((*it)[1]));
    EXPECT_EQ(std::stoi((*it)[2]), (levels.size() - 1) % 3 + 1) << "layouts take turns";
    EXPECT_LT(std::stod((*it)[3]), 600.0) << "level " << levels.back();
    if (std::stoi((*it)[4]) > 0) ++elevatorWins;
  }
  EXPECT_EQ(levels, (std::vector<int>{1, 2, 3}));
  // The upper floors are reached by the elevator the bot buys; the report names the level it won with,
  // not the none the win resets it to.
  EXPECT_GT(elevatorWins, 0) << run.out;
  EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("bot: no progress"), std::string::npos) << "the bot never got stuck";
  if (testing_support::HaveSqliteShell()) {
    EXPECT_EQ(testing_support::SqliteShell(save.path() / "prefs.db", "select value from prefs where key='Level'"), "4\n");
  }
}

TEST(Bot, AReplayedLevelOneSessionLeavesTheSameSaveEveryTimeAndTheSameAsTheRecording) {
  testing_support::TempFolder work;
  const fs::path base = work.path() / "base", logs = work.path();
  // One save that has seen a start: copies of it are where the session is recorded and replayed.
  ASSERT_EQ(Brigade("--frames 1 --data-dir " + Quote(base.string()), logs).status, 0);
  for (const char* copy : {"recorded", "replay1", "replay2"}) fs::copy(base, work.path() / copy, fs::copy_options::recursive);
  const fs::path record = work.path() / "level1.jsonl";
  // The same hour for every run: the save notes when the game last ran.
  const std::string clock = " --clock " + Quote("1/2/2027 9:00:00 AM");
  const Outcome recorded = Brigade("--seed 7" + clock + " --autoplay --levels 1 --frames 36000 --record " + Quote(record.string()) +
                                   " --data-dir " + Quote((work.path() / "recorded").string()),
                               logs);
  ASSERT_EQ(recorded.status, 0) << recorded.out;
  ASSERT_GT(fs::file_size(record), 1000u) << "a level takes many touches";
  for (const char* copy : {"replay1", "replay2"}) {
    const Outcome replay = Brigade("--seed 7" + clock + " --replay " + Quote(record.string()) + " --data-dir " + Quote((work.path() / copy).string()), logs);
    ASSERT_EQ(replay.status, 0) << replay.err;
  }
  const std::string first = SaveContents(work.path() / "replay1");
  EXPECT_NE(first.find("Level|int|2"), std::string::npos) << "the replay wins level 1:\n" << first;
  EXPECT_EQ(first, SaveContents(work.path() / "replay2"));
  EXPECT_EQ(first, SaveContents(work.path() / "recorded"));
}

TEST(Bot, ABrokenReplayStopsNamingItsLineAndLeavesTheSaveAsItWas) {
  const std::string good = R"({"frame":0,"kind":"down","x":540,"y":1200,"finger":0})" "\n";
  struct Case {
    const char* what;
    std::string text;
    int line;
  };
  const std::vector<Case> cases = {
      {"cut off in its last line", good + R"({"frame":3,"kind":"dr)", 2},
      {"a line that is not JSON", good + "frame 2 drag\n", 2},
      {"an unknown kind", R"({"frame":0,"kind":"press","x":1,"y":2,"finger":0})" "\n", 1},
      {"no finger", good + good + R"({"frame":1,"kind":"up","x":1,"y":2})" "\n", 3},
      {"a position that is text", R"({"frame":0,"kind":"up","x":"left","y":2,"finger":0})" "\n", 1},
      {"a frame before the last", R"({"frame":5,"kind":"down","x":1,"y":2,"finger":0})" "\n" + good, 2},
      {"a negative frame", R"({"frame":-1,"kind":"down","x":1,"y":2,"finger":0})" "\n", 1},
  };
  testing_support::TempFolder work;
  const fs::path save = work.path() / "save";
  ASSERT_EQ(Brigade("--frames 1 --data-dir " + Quote(save.string()), work.path()).status, 0);
  const std::string before = ReadFile(save / "prefs.db");
  for (const Case& c : cases) {
    const fs::path file = work.path() / "broken.jsonl";
    std::ofstream(file, std::ios::binary) << c.text;
    const Outcome run = Brigade("--replay " + Quote(file.string()) + " --data-dir " + Quote(save.string()), work.path());
    EXPECT_EQ(run.status, 2) << c.what;
    EXPECT_NE(run.err.find(file.string() + ":" + std::to_string(c.line) + ":"), std::string::npos) << c.what << ": " << run.err;
    EXPECT_EQ(ReadFile(save / "prefs.db"), before) << c.what;
    // A save that does not exist yet is not even created.
    const fs::path none = work.path() / "never";
    EXPECT_EQ(Brigade("--replay " + Quote(file.string()) + " --data-dir " + Quote(none.string()), work.path()).status, 2);
    EXPECT_FALSE(fs::exists(none)) << c.what;
  }
  const Outcome missing = Brigade("--replay " + Quote((work.path() / "absent.jsonl").string()), work.path());
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("absent.jsonl: cannot be read"), std::string::npos) << missing.err;
}

// A folder would play as an empty recording, a device (/dev/zero) would be read without end, and a
// file of gigabytes would be held whole: each is refused by what it is, before the save is opened.
TEST(Bot, AReplayThatIsNoRecordingsFileIsRefusedBeforeTheSaveIsOpened) {
  testing_support::TempFolder work;
  const fs::path huge = work.path() / "huge.jsonl";
  std::ofstream(huge).close();
  fs::resize_file(huge, (uint64_t{256} << 20) + 1);  // sparse: nothing is written to the disk
  const struct {
    std::string path, says;
  } cases[] = {{work.path().string(), "is a folder"}, {"/dev/zero", "is a device"}, {huge.string(), "268435457 bytes"}};
  for (const auto& c : cases) {
    const fs::path none = work.path() / "never";
    const Outcome run = Brigade("--replay " + Quote(c.path) + " --data-dir " + Quote(none.string()), work.path());
    EXPECT_EQ(run.status, 2) << c.path;
    EXPECT_NE(run.err.find("brigade: --replay: " + c.path + ": "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(none)) << c.path;
  }
}

// Touches far off any screen and at frames no run reaches are played at the limits, the run says so
// once for each, and nothing undefined happens on the way (the sanitizer build runs this too).
TEST(Bot, AReplaysFarTouchesArePlayedAtTheLimitsWithOneLineEach) {
  testing_support::TempFolder work;
  const fs::path file = work.path() / "far.jsonl";
  std::ofstream(file, std::ios::binary) << R"({"frame":0,"kind":"down","x":1e300,"y":-1e300,"finger":0})" "\n"
                                        << R"({"frame":1,"kind":"drag","x":540,"y":1e300,"finger":0})" "\n"
                                        << R"({"frame":9223372036854775807,"kind":"up","x":1,"y":2,"finger":0})" "\n";
  const Outcome run = Brigade("--frames 30 --replay " + Quote(file.string()) + " --data-dir " +
                                  Quote((work.path() / "save").string()),
                              work.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find(file.string() + ":1: x 1e+300 is off any screen; played as 65536 (and 1 more touches off the screen)"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find(file.string() + ":3: frame 9223372036854775807 is past the last one; played at 10000000"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(run.err.find("runtime error"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << run.err;
}

TEST(Bot, TenKillsDuringPlayLoseNothingAndTheLevelIsStillWon) {
  testing_support::TempFolder logs;
  const fs::path script = fs::path(BRIGADE_ASSETS_DIR).parent_path() / "scripts" / "kill-run.sh";
  const fs::path out = logs.path() / "kills.txt";
  const std::string cmd = "BIN=" + Quote(BRIGADE_BINARY) + " bash " + Quote(script.string()) + " 10 >" + Quote(out.string()) + " 2>&1";
  const int status = std::system(cmd.c_str());
  const std::string report = ReadFile(out);
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << report;
  // A kill inside start-up leaves no restart check behind it, but every kill gets its save check.
  EXPECT_NE(report.find(", failed: 0, killed before the first frame ended"), std::string::npos) << report;
  EXPECT_NE(report.find("save checks (after every kill and the last run): passed: 11, failed: 0"), std::string::npos) << report;
  EXPECT_NE(report.find("after the last restart: won level"), std::string::npos) << report;
}

}  // namespace
