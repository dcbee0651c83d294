// Command line options: good values, and every malformed one refused with a message naming it.
#include "game/core/CommandLine.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Args = std::vector<std::string>;

// Parse hands back a result that is empty when the line is refused, with the reason in error. An
// empty argument list is a valid line: the options that have no natural default stay unset, so
// callers must test size and seed before reading them.
TEST(CommandLine, DefaultsWithoutOptions) {
  std::string error;
  auto cl = CommandLine::Parse({}, error);
  ASSERT_TRUE(cl);
  EXPECT_FALSE(cl->headless);
  // A count below zero means that none was given. Zero cannot serve for that, because "--frames 0"
  // is itself an accepted value.
  EXPECT_LT(cl->frames, 0);
  EXPECT_FALSE(cl->size);
  EXPECT_TRUE(cl->dataDir.empty());
  EXPECT_FALSE(cl->seed);
  EXPECT_FALSE(cl->help);
}

TEST(CommandLine, ReadsGoodValues) {
  std::string error;
  // The seed is 2^64 - 1, the largest unsigned 64-bit number, so reading it through a signed or
  // floating type would fail or change it. The space in the folder name must survive, since each
  // list entry is one whole argument.
  auto cl = CommandLine::Parse({"--headless", "--frames", "1", "--size", "720x1280", "--data-dir", "/tmp/save dir",
                                "--resources", "assets", "--seed", "18446744073709551615", "--screenshot", "a.png", "--scene",
                                "Scenes/Showcase"},
                               error);
  ASSERT_TRUE(cl) << error;
  EXPECT_TRUE(cl->headless);
  EXPECT_EQ(cl->frames, 1);
  EXPECT_EQ(*cl->size, glm::ivec2(720, 1280));
  EXPECT_EQ(cl->dataDir, "/tmp/save dir");
  EXPECT_EQ(cl->resources, "assets");
  EXPECT_EQ(*cl->seed, 18446744073709551615ull);
  EXPECT_EQ(cl->screenshot, "a.png");
  EXPECT_EQ(cl->scene, "Scenes/Showcase");
  EXPECT_FALSE(cl->level);
  // Each further Parse call starts from the defaults: level is unset in the first result and 7 in
  // this one, and nothing carries over between calls.
  auto leveled = CommandLine::Parse({"--level", "7", "--screenshot", "b.png"}, error);
  ASSERT_TRUE(leveled) << error;
  EXPECT_EQ(*leveled->level, 7);
  auto previewed = CommandLine::Parse({"--preview", "reward", "--insets", "0,48,0,110"}, error);
  ASSERT_TRUE(previewed) << error;
  EXPECT_EQ(previewed->preview, "reward");
  // The four insets keep the order in which they were typed, and zeros are allowed among them.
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

  // These lie on the accepting side of the limits: 0 frames, 1x1 and 16384x16384 pass, while
  // 20000x10 is refused in the next test. A headless run may leave out --frames when --help,
  // --replay, or --autoplay together with --levels is given; --autoplay alone is not enough.
  for (const Args& args : {Args{"--frames", "0"}, Args{"--help"}, Args{"-h"}, Args{"--size", "1x1"},
                           Args{"--size", "16384x16384"}, Args{"--seed", "0"}, Args{"--headless", "--help"},
                           Args{"--version"}, Args{"--level", "1"}, Args{"--headless", "--autoplay", "--levels", "2"},
                           Args{"--headless", "--replay", "touches.jsonl"}}) {
    EXPECT_TRUE(CommandLine::Parse(args, error)) << args[0] << ": " << error;
  }
}

// A refusal has two parts: the result is empty and the message helps the user find the mistake.
// The message is searched for a piece of text, so its wording may change as long as that piece
// stays in it.
TEST(CommandLine, RefusesMalformedValuesNamingTheOption) {
  struct Case {
    Args args;
    // Either the option or the bad value itself. For "--frames ten" the text must contain "ten",
    // so a message that names just the option fails that case.
    std::string mentions;
  };
  // Numbers must be plain digits in range: a plus sign, a fraction and a hexadecimal prefix are
  // all refused. "0x100" as a size splits at the x into width 0 and height 100, and the width is
  // below the minimum of 1. 99999999999 is refused as a level because it does not fit in 32 bits.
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
  };
  for (const Case& c : cases) {
    // A fresh string for each case, so that a message left by an earlier case cannot satisfy the
    // search below.
    std::string error;
    EXPECT_FALSE(CommandLine::Parse(c.args, error)) << c.args[0];
    EXPECT_NE(error.find(c.mentions), std::string::npos) << "'" << error << "' should name " << c.mentions;
  }
}

}  // namespace
