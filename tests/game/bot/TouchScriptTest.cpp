// Recorded touches read back: values no screen or run can have are brought into range, one line
// saying so per kind, and a file that is no recording is refused before it is read.
#include "game/bot/TouchScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "helpers/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// For lines that must be readable. A line that is not fails the test with its text and the
// parser's error, then yields a default touch so that the caller can go on to its other cases.
RecordedTouch Parse(const std::string& line, TouchScript::Corrections& fixes) {
  std::string error;
  auto touch = TouchScript::ParseLine(line, error, &fixes);
  EXPECT_TRUE(touch) << line << ": " << error;
  return touch.value_or(RecordedTouch{});
}

// The limits themselves are valid: 65536 passes uncorrected, and so does frame 10000000. 1e39 is
// beyond what a float can hold, so it must be limited before it is narrowed. 18446744073709551615
// exceeds a signed 64-bit frame and must still end at the last frame, not wrap to a negative one.
TEST(TouchScriptTest, FarPositionsAndFramesAreBroughtToTheirLimits) {
  const float far = static_cast<float>(TouchScript::kFarthest);
  const struct {
    std::string line;
    int64_t frame;
    float x, y;
    bool framed, placed;  // what had to be corrected
  } cases[] = {
      {R"({"frame":12,"kind":"down","x":540.5,"y":-3,"finger":0})", 12, 540.5f, -3.0f, false, false},
      {R"({"frame":0,"kind":"drag","x":1e300,"y":-1e300,"finger":0})", 0, far, -far, false, true},
      {R"({"frame":0,"kind":"drag","x":-1e39,"y":5,"finger":0})", 0, -far, 5.0f, false, true},
      {R"({"frame":9223372036854775807,"kind":"up","x":1,"y":2,"finger":1})", TouchScript::kLastFrame, 1, 2, true, false},
      {R"({"frame":18446744073709551615,"kind":"up","x":1,"y":2,"finger":1})", TouchScript::kLastFrame, 1, 2, true, false},
      {R"({"frame":10000000,"kind":"up","x":65536,"y":2,"finger":1})", 10'000'000, 65536.0f, 2, false, false},
  };
  for (const auto& c : cases) {
    TouchScript::Corrections fixes;
    const RecordedTouch t = Parse(c.line, fixes);
    EXPECT_EQ(t.frame, c.frame) << c.line;
    EXPECT_EQ(t.input.position.x, c.x) << c.line;
    EXPECT_EQ(t.input.position.y, c.y) << c.line;
    // An empty correction text means that the value was taken as it stood, so both directions are
    // checked: far values are reported and good ones are not.
    EXPECT_EQ(!fixes.frame.empty(), c.framed) << c.line;
    EXPECT_EQ(!fixes.position.empty(), c.placed) << c.line;
  }
}

TEST(TouchScriptTest, AFileOfFarTouchesIsPlayedWithOneLinePerKindOfCorrection) {
  testing_support::TempFolder folder;
  const fs::path file = folder.path() / "far.jsonl";
  {
    // The inner block closes the stream, so the whole file is on disk before Load opens it.
    std::ofstream out(file, std::ios::binary);
    out << R"({"frame":0,"kind":"down","x":10,"y":10,"finger":0})" "\n";
    // The newline is a separate ordinary literal because a raw string would keep the backslash and
    // the n as two characters.
    for (int i = 0; i < 1000; ++i) out << R"({"frame":1,"kind":"drag","x":1e300,"y":10,"finger":0})" "\n";
    out << R"({"frame":99999999999,"kind":"up","x":10,"y":10,"finger":0})" "\n";
  }
  // Capturing must begin before Load, which logs the corrections while it reads.
  engine::LogCapture log;
  std::string error;
  const auto touches = TouchScript::Load(file.string(), error);
  ASSERT_TRUE(touches) << error;
  // One down, 1000 drags and one up: corrected touches are kept, not dropped.
  EXPECT_EQ(touches->size(), 1002u);
  EXPECT_EQ(touches->back().frame, TouchScript::kLastFrame);
  // Two messages for 1001 corrected touches, one for positions and one for frames, so a bad
  // recording cannot flood the log.
  ASSERT_EQ(log.CountLevel(engine::LogLevel::Error), 2);
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, file.string() +
                                                   ":2: x 1e+300 is off any screen; played as 65536 (and 999 more "
                                                   "touches off the screen)"));
  EXPECT_TRUE(log.HasPart(engine::LogLevel::Error, file.string() + ":1002: frame 99999999999 is past the last one"));
}

}  // namespace
