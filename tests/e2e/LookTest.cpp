// The executable's looks and outputs: a look shows the player's own save and leaves every byte of its
// folder as it was; an output never lands on the save, a folder or a device; a write the disk refuses
// and a run that runs out of memory each end with one line and a failing exit status.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/SdlPlatform.h"
#include "engine/store/PrefsStore.h"
#include "helpers/GlDriverLeaks.h"
#include "helpers/ShellRun.h"
#include "helpers/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using Outcome = testing_support::ShellOutcome;
constexpr auto Quote = testing_support::ShellQuote;

// Every file under a folder with its bytes.
std::map<std::string, std::string> Contents(const fs::path& folder) {
  std::map<std::string, std::string> files;
  if (!fs::exists(folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = ReadFile(entry.path());
  }
  return files;
}

// Runs the game through the shell (`before` is shell text run first, e.g. a ulimit), with its data
// home in `home` so a run without --data-dir finds the save there, and the GL driver's own leftovers
// at exit not counted as leaks under the sanitizers (see GlDriverLeaks.h).
Outcome Brigade(const std::string& args, const fs::path& home, const std::string& before = "") {
  return testing_support::RunInShell(before + " env XDG_DATA_HOME=" + Quote(home.string()) +
                                         " ASAN_OPTIONS=detect_leaks=0 " + Quote(BRIGADE_BINARY) + " " + args,
                                     home / "out.txt", home / "err.txt");
}

bool HaveGl() {
  testing_support::IgnoreGlDriverLeaks driverLeaks;
  return engine::SdlPlatform::CreateOffscreen({16, 16}) != nullptr;
}

// A player's save at level 4 with upgrades bought and gold, as a played run leaves it.
void MakeSave(const fs::path& home, const fs::path& folder) {
  ASSERT_EQ(Brigade("--headless --frames 2 --data-dir " + Quote(folder.string()), home).status, 0);
  auto save = engine::PrefsStore::Open(folder);
  ASSERT_NE(save, nullptr);
  save->SetInt("Level", 4);
  save->SetInt("Gold", 77);
  save->SetInt("PeopleData0", 3);
}

TEST(Looks, ShowTheSavesProgressAndLeaveEveryByteOfItsFolder) {
  testing_support::TempFolder home;
  const fs::path folder = home.path() / "brigade";  // the save a run without --data-dir finds
  MakeSave(home.path(), folder);
  const auto before = Contents(folder);
  ASSERT_FALSE(before.empty());
  // A won look at level 1: before, the save went from level 4 back to 2 and counted the start.
  Outcome bot = Brigade("--headless --seed 1 --level 1 --autoplay --levels 1", home.path());
  EXPECT_EQ(bot.status, 0) << bot.err;
  EXPECT_NE(bot.out.find("won level 1 "), std::string::npos) << bot.out;
  EXPECT_NE(bot.out.find(" people 3 "), std::string::npos) << "the look played with the save's upgrades: " << bot.out;
  EXPECT_EQ(Contents(folder), before) << "--level";
  if (!HaveGl()) GTEST_SKIP() << "no GL context can be created on this machine (SDL offscreen driver)";
  const fs::path shot = home.path() / "shot.png";
  for (const std::string look : {"--preview fire-engine --frames 5", "--preview sign-claim --frames 60",
                                 "--preview bought --frames 5", "--frames 3"}) {
    Outcome run = Brigade("--size 270x480 --screenshot " + Quote(shot.string()) + " " + look, home.path());
    EXPECT_EQ(run.status, 0) << look << ": " << run.err;
    EXPECT_EQ(Contents(folder), before) << look;
  }
  EXPECT_FALSE(fs::exists(home.path() / "never"));
  EXPECT_EQ(Brigade("--size 270x480 --frames 2 --screenshot " + Quote(shot.string()) + " --data-dir " +
                        Quote((home.path() / "never").string()),
                    home.path())
                .status,
            0);
  EXPECT_FALSE(fs::exists(home.path() / "never")) << "a look creates no save folder";
}

TEST(Outputs, OntoTheSaveAFolderOrADeviceAreRefusedWithTheUsageAndNothingIsTouched) {
  testing_support::TempFolder home;
  const fs::path folder = home.path() / "save";
  MakeSave(home.path(), folder);
  const fs::path notes = home.path() / "notes.txt";
  std::ofstream(notes) << "not a ledger\n";
  const auto before = Contents(home.path() / "save");
  const std::string save = Quote(folder.string());
  const std::string cases[] = {
      "--headless --frames 2 --record " + Quote((folder / "prefs.db").string()),
      "--headless --frames 2 --record " + Quote((folder / "analytics.db").string()),
      "--frames 2 --screenshot " + Quote((folder / "../save/prefs.db").string()),
      "--headless --frames 2 --record /dev/full",
      "--frames 2 --screenshot /dev/full",
      "--headless --frames 2 --record " + Quote(home.path().string()),
      "--headless --frames 2 --autoplay --ledger " + Quote(notes.string()),
      "--headless --frames 2 --autoplay --ledger " + Quote((folder / "prefs.db-wal").string()),
  };
  for (const std::string& c : cases) {
    Outcome run = Brigade(c + " --data-dir " + save, home.path());
    EXPECT_EQ(run.status, 2) << c << ": " << run.err;
    EXPECT_NE(run.err.find("usage: brigade"), std::string::npos) << c << ": " << run.err;
    EXPECT_EQ(run.err.find("Launch Awake"), std::string::npos) << c << ": the game must not start";
    EXPECT_EQ(Contents(folder), before) << c;
  }
  EXPECT_EQ(ReadFile(notes), "not a ledger\n");
}

// A disk that takes no more bytes (here a file-size limit, as a full disk would) is said and fails the run.
TEST(Outputs, AWriteTheDiskRefusesSaysSoAndExitsOne) {
  testing_support::TempFolder home;
  const fs::path record = home.path() / "play.jsonl";
  // A look, so the save is not written, and a bot whose touches outgrow the limit of 4 KB.
  const std::string limit = "trap '' XFSZ; ulimit -f 8;";
  Outcome run = Brigade("--headless --seed 1 --level 1 --autoplay --frames 3000 --record " + Quote(record.string()),
                        home.path(), limit);
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find("brigade: --record: " + record.string() + " could not be written: File too large"),
            std::string::npos)
      << run.err;
  if (!HaveGl()) GTEST_SKIP() << "no GL context can be created on this machine (SDL offscreen driver)";
  const fs::path shot = home.path() / "shot.png";
  run = Brigade("--frames 2 --size 540x960 --screenshot " + Quote(shot.string()), home.path(), limit);
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find(shot.string() + ": the PNG could not be written: File too large"), std::string::npos)
      << run.err;
  EXPECT_EQ(run.out.find("brigade: wrote"), std::string::npos) << run.out;
}

// A picture larger than the memory the run may take: the allocation that fails ends the run with one
// line, not the runtime's abort. The sanitizers reserve far more address space than any such limit.
TEST(Outputs, AScreenshotLargerThanTheMemoryEndsWithOneLine) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer needs more address space than the limit leaves";
#endif
  if (!HaveGl()) GTEST_SKIP() << "no GL context can be created on this machine (SDL offscreen driver)";
  testing_support::TempFolder home;
  const fs::path shot = home.path() / "huge.png";
  Outcome run = Brigade("--frames 1 --size 16384x16384 --screenshot " + Quote(shot.string()), home.path(),
                        "ulimit -v 3000000;");
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find("brigade: out of memory; the run stops here"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("terminate called"), std::string::npos) << run.err;
}

}  // namespace
