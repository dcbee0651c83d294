// Command line options: good values, and every malformed one refused with a message naming it.
#include "game/core/CommandLine.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "helpers/TempFolder.h"

namespace {

using Args = std::vector<std::string>;

// The frame count is negative when not given, because 0 is a valid value of its own.
TEST(CommandLine, DefaultsWithoutOptions) {
  std::string error;
  auto cl = CommandLine::Parse({}, error);
  ASSERT_TRUE(cl);
  EXPECT_FALSE(cl->headless);
  EXPECT_LT(cl->frames, 0);
  EXPECT_FALSE(cl->size);
  EXPECT_TRUE(cl->dataDir.empty());
  EXPECT_FALSE(cl->seed);
  EXPECT_FALSE(cl->help);
}

TEST(CommandLine, ReadsGoodValues) {
  std::string error;
  auto cl = CommandLine::Parse({"--headless", "--frames", "1", "--size", "720x1280", "--data-dir", "/tmp/save dir",
                                "--resources", "assets", "--seed", "18446744073709551615", "--screenshot", "a.png", "--scene",
                                "Scenes/Showcase"},
                               error);
  // The optional fields below are dereferenced, so the test must stop here if parsing failed.
  ASSERT_TRUE(cl) << error;
  EXPECT_TRUE(cl->headless);
  EXPECT_EQ(cl->frames, 1);
  EXPECT_EQ(*cl->size, glm::ivec2(720, 1280));
  EXPECT_EQ(cl->dataDir, "/tmp/save dir");
  EXPECT_EQ(cl->resources, "assets");
  // The largest unsigned 64-bit number, so a seed may use the full range.
  EXPECT_EQ(*cl->seed, 18446744073709551615ull);
  EXPECT_EQ(cl->screenshot, "a.png");
  EXPECT_EQ(cl->scene, "Scenes/Showcase");
  EXPECT_FALSE(cl->level);
  auto leveled = CommandLine::Parse({"--level", "7", "--screenshot", "b.png"}, error);
  ASSERT_TRUE(leveled) << error;
  EXPECT_EQ(*leveled->level, 7);
  auto previewed = CommandLine::Parse({"--preview", "reward", "--insets", "0,48,0,110"}, error);
  ASSERT_TRUE(previewed) << error;
  EXPECT_EQ(previewed->preview, "reward");
  EXPECT_EQ(*previewed->insets, glm::ivec4(0, 48, 0, 110));
  auto bot = CommandLine::Parse({"--autoplay", "--levels", "30", "--ledger", "l.txt", "--record", "r.jsonl"}, error);
  ASSERT_TRUE(bot) << error;
  EXPECT_TRUE(bot->autoplay);
  EXPECT_EQ(bot->autoplayLevels, 30);
  EXPECT_EQ(bot->ledger, "l.txt");
  EXPECT_EQ(bot->record, "r.jsonl");
  auto replay = CommandLine::Parse({"--replay", "r.jsonl"}, error);
  ASSERT_TRUE(replay) << error;
  EXPECT_EQ(replay->replay, "r.jsonl");
  EXPECT_FALSE(replay->autoplay);
  auto clocked = CommandLine::Parse({"--clock", "1/2/2027 11:30:05 PM"}, error);
  ASSERT_TRUE(clocked) << error;
  // The month comes first, so 1/2/2027 is the second of January, and 11 PM becomes hour 23.
  EXPECT_EQ(*clocked->clock, engine::DateTime(2027, 1, 2, 23, 30, 5));

  // These lie at the edges of what is allowed: zero frames, sizes of 1x1 and 16384x16384, and
  // headless runs that end without a frame count because they have a number of levels, a replay or
  // a help request.
  for (const Args& args : {Args{"--frames", "0"}, Args{"--help"}, Args{"-h"}, Args{"--size", "1x1"},
                           Args{"--size", "16384x16384"}, Args{"--seed", "0"}, Args{"--headless", "--help"},
                           Args{"--version"}, Args{"--level", "1"}, Args{"--headless", "--autoplay", "--levels", "2"},
                           Args{"--headless", "--replay", "touches.jsonl"}}) {
    EXPECT_TRUE(CommandLine::Parse(args, error)) << args[0] << ": " << error;
  }
}

TEST(CommandLine, RefusesMalformedValuesNamingTheOption) {
  // Each refusal must contain the given text, which is either the option's name or the bad value
  // itself, so that the user can find the mistake.
  struct Case {
    Args args;
    std::string mentions;
  };
  // Being well formed is not enough: 2/30/2027 reads as a date but is no real day, 99999999999 is
  // a number but too large for a level, and "+1" is refused although many number parsers take it.
  const Case cases[] = {
      {{"--frames"}, "--frames"},          {{"--frames", "-1"}, "--frames"},       {{"--frames", "ten"}, "ten"},
      {{"--frames", "1.5"}, "1.5"},        {{"--frames", "+1"}, "--frames"},       {{"--frames", ""}, "--frames"},
      {{"--size", "720"}, "--size"},       {{"--size", "0x100"}, "0x100"},         {{"--size", "x100"}, "--size"},
      {{"--size", "720x"}, "--size"},      {{"--size", "-720x1280"}, "--size"},    {{"--size", "20000x10"}, "--size"},
      {{"--size", "720x1280x3"}, "--size"}, {{"--seed", "-1"}, "--seed"},           {{"--seed", "0x10"}, "--seed"},
      {{"--data-dir"}, "--data-dir"},      {{"--headless", "--bogus"}, "--bogus"}, {{"frames"}, "frames"},
      {{"--level"}, "--level"},            {{"--level", "0"}, "--level"},          {{"--level", "-2"}, "-2"},
      {{"--level", "two"}, "two"},         {{"--level", "99999999999"}, "--level"}, {{"--level", "3.0"}, "3.0"},
      // An empty value is no folder or file at all.
      {{"--data-dir", ""}, "--data-dir"},  {{"--resources", ""}, "--resources"}, {{"--screenshot", ""}, "--screenshot"},
      {{"--scene", ""}, "--scene"},
      // A headless run without a frame count would never end.
      {{"--headless"}, "--frames"},        {{"--headless", "--seed", "3"}, "--frames"},
      {{"--headless", "--autoplay"}, "--frames"},
      // The second copy of an option would silently win.
      {{"--frames", "1", "--frames", "2"}, "--frames"},
      {{"--data-dir", "a", "--headless", "--frames", "1", "--data-dir", "b"}, "--data-dir"},
      {{"--help", "-h"}, "more than once"},
      {{"--preview"}, "--preview"},        {{"--insets"}, "--insets"},             {{"--insets", "0,48,0"}, "0,48,0"},
      {{"--insets", "0,48,0,110,5"}, "--insets"}, {{"--insets", "0,-1,0,0"}, "--insets"}, {{"--insets", "a,b,c,d"}, "a,b,c,d"},
      {{"--insets", "0,,0,0"}, "--insets"},
      {{"--record"}, "--record"},          {{"--replay"}, "--replay"},             {{"--ledger"}, "--ledger"},
      {{"--levels", "0"}, "--levels"},     {{"--levels", "all"}, "all"},
      {{"--clock", "tomorrow"}, "tomorrow"}, {{"--clock", "2/30/2027"}, "--clock"},
      // A ledger notes what play saves; a look saves nothing.
      {{"--autoplay", "--level", "3", "--ledger", "l.txt"}, "--ledger"},
      {{"--autoplay", "--preview", "shop", "--ledger", "l.txt"}, "--ledger"},
  };
  for (const Case& c : cases) {
    std::string error;
    // The first argument labels the failure, so a case here needs at least one.
    EXPECT_FALSE(CommandLine::Parse(c.args, error)) << c.args[0];
    EXPECT_NE(error.find(c.mentions), std::string::npos) << "'" << error << "' should name " << c.mentions;
  }
}

// For arguments that must be valid. If they are refused the test fails with the reason, and a
// default command line is returned so that the caller does not read an empty optional.
CommandLine Parsed(const Args& args) {
  std::string error;
  auto cl = CommandLine::Parse(args, error);
  EXPECT_TRUE(cl) << error;
  return cl.value_or(CommandLine{});
}

// Which runs leave the save alone: every run that only shows the game, whatever it shows.
TEST(CommandLine, LooksAreThePreviewsTheLevelsAndTheScreenshotsThatNothingPlays) {
  // A preview or a chosen level makes the run a look even with autoplay. A screenshot does so only
  // when neither autoplay nor a replay plays the game, since such a run is a real one that happens
  // to take a picture.
  const struct {
    Args args;
    bool look;
  } cases[] = {
      {{}, false},
      {{"--headless", "--frames", "10"}, false},
      {{"--autoplay"}, false},
      {{"--replay", "r.jsonl"}, false},
      {{"--record", "r.jsonl"}, false},
      {{"--screenshot", "a.png"}, true},
      {{"--screenshot", "a.png", "--scene", "Scenes/Showcase"}, true},
      {{"--screenshot", "a.png", "--autoplay"}, false},
      {{"--screenshot", "a.png", "--replay", "r.jsonl"}, false},
      {{"--preview", "shop"}, true},
      {{"--preview", "shop", "--autoplay"}, true},
      {{"--level", "3"}, true},
      {{"--level", "3", "--autoplay", "--levels", "1"}, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Parsed(c.args).IsLook(), c.look) << testing::PrintToString(c.args);
  }
}

// An output may not land on the save, whatever way its path is spelt, nor on anything that is not a
// plain file, nor on the recording being played or another output.
TEST(CommandLine, OutputsOntoTheSaveAFolderOrADeviceAreRefused) {
  namespace fs = std::filesystem;
  testing_support::TempFolder temp;
  const fs::path save = temp.path() / "save";
  fs::create_directories(save);
  // The file must exist before the links are made, because a hard link needs a real target.
  std::ofstream(save / "prefs.db") << "the save";
  fs::create_symlink(save / "prefs.db", temp.path() / "link.png");
  std::error_code noHardLinks;  // the browser's file system has none
  // Passing an error code keeps a file system without hard links from throwing; the code is read
  // later to leave out the one case that needs the link.
  fs::create_hard_link(save / "prefs.db", temp.path() / "hard.png", noHardLinks);
  // Only prefs.db exists on disk. The other two must be recognised by path alone, since there is
  // no file yet to compare with.
  const std::vector<fs::path> saveFiles = {save / "prefs.db", save / "prefs.db-wal", save / "analytics.db"};
  const std::string dir = temp.path().string();
  // The same file is reached through dot segments, a symbolic link and a hard link. A hard link
  // has a path of its own that resolves to nothing else, so comparing path text cannot find it;
  // the files themselves must be compared. The replay and record pair differs only by "/./" and
  // neither file exists.
  const struct {
    Args args;
    const char* mentions;  // empty: allowed
  } cases[] = {
      {{"--record", dir + "/play.jsonl", "--screenshot", dir + "/shot.png"}, ""},
      {{"--autoplay", "--ledger", dir + "/ledger.txt"}, ""},
      {{"--record", (save / "prefs.db").string()}, "prefs.db"},
      {{"--screenshot", dir + "/save/../save/./prefs.db"}, "prefs.db"},
      {{"--screenshot", dir + "/link.png"}, "prefs.db"},
      {{"--screenshot", dir + "/hard.png"}, "prefs.db"},
      {{"--record", (save / "prefs.db-wal").string()}, "prefs.db-wal"},  // not there yet
      {{"--autoplay", "--ledger", (save / "analytics.db").string()}, "analytics.db"},
      {{"--record", dir}, "directory"},
      {{"--screenshot", "/dev/null"}, "regular file"},
      {{"--autoplay", "--ledger", "/dev/full"}, "regular file"},
      {{"--replay", dir + "/play.jsonl", "--record", dir + "/./play.jsonl"}, "replay"},
      {{"--record", dir + "/x", "--screenshot", dir + "/x"}, "--record"},
  };
  for (const auto& c : cases) {
    // Each case puts the path under test last, and the skip below depends on that order.
    const std::string& last = c.args.back();
    // Leaves out the hard link case where the link could not be made, and device cases where the
    // device is absent. Searching backwards from position 0 can only match at the start, so this
    // is a prefix test.
    if ((noHardLinks && last == dir + "/hard.png") || (last.rfind("/dev/", 0) == 0 && !fs::exists(last))) continue;
    // The answer is the reason for refusal, empty when the outputs are allowed.
    const std::string refused = Parsed(c.args).RefusedOutput(saveFiles);
    // The allowed cases must give an exactly empty answer. Searching for an empty text would
    // succeed in any string and check nothing.
    if (*c.mentions == '\0') {
      EXPECT_EQ(refused, "") << testing::PrintToString(c.args);
    } else {
      EXPECT_NE(refused.find(c.mentions), std::string::npos)
          << testing::PrintToString(c.args) << ": '" << refused << "' should name " << c.mentions;
    }
  }
}

// A size equal to the driver's limit passes, and either side alone is enough to exceed it:
// 1080x8192 is too tall and 8192x100 too wide for 4096x4096. Without --size there is nothing to
// complain about, even at a limit of 16x16.
TEST(CommandLine, ASizeBeyondWhatTheDriverDrawsIsNamedWithTheDriversMost) {
  EXPECT_EQ(Parsed({"--size", "4096x4096"}).SizeBeyond({4096, 4096}), "");
  EXPECT_EQ(Parsed({}).SizeBeyond({16, 16}), "") << "the default size is the platform's to fit";
  EXPECT_EQ(Parsed({"--size", "1080x8192"}).SizeBeyond({4096, 4096}),
            "--size 1080x8192 is more than this GL driver can draw (4096x4096 at most)");
  EXPECT_NE(Parsed({"--size", "8192x100"}).SizeBeyond({4096, 4096}), "");
}

}  // namespace
