// Rich text markup: colour spans, nesting, and tags that are not markup shown as typed.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

namespace engine {
namespace {

// A span as text and a colour name ("" for the text's own colour).
struct Expected {
  std::string text;
  std::string color;
};

// Spans in the text's own colour are sorted out first, so their color value is not looked at. A
// colour outside the three known ones becomes "other", which no row of kCases expects, so the
// comparison fails.
std::string ColorName(const RichTextSpan& s) {
  if (!s.hasColor) return "";
  const Color c = s.color;
  if (c == Color{1, 0, 0, 1}) return "red";
  if (c == Color{0, 1, 0, 1}) return "green";
  // Hex 80 is 128 of 255, about 0.502, so alpha is compared within a tolerance.
  if (c.r == 0.0f && c.g == 0.0f && c.b == 1.0f && std::abs(c.a - 128.0f / 255.0f) < 1e-6f) return "blue half";
  return "other";
}

struct ParseCase {
  const char* name;
  std::string source;
  std::vector<Expected> spans;
};

// A closing tag pairs with the nearest open one and brings back the enclosing colour, so d in the
// nested row is red again. A refused tag stays in the text and joins its neighbours into one span.
// An empty coloured pair yields no span, yet still keeps x and y apart.
const ParseCase kCases[] = {
    {"plain text", "Gold 500", {{"Gold 500", ""}}},
    {"one span", "<color=#FF0000>500</color>/800", {{"500", "red"}, {"/800", ""}}},
    {"nested spans",
     "a<color=#FF0000>b<color=#00FF00>c</color>d</color>e",
     {{"a", ""}, {"b", "red"}, {"c", "green"}, {"d", "red"}, {"e", ""}}},
    {"alpha in the tag", "<color=#0000FF80>x</color>", {{"x", "blue half"}}},
    {"lower-case hex", "<color=#ff0000>x</color>", {{"x", "red"}}},
    {"close with nothing open", "a</color>b", {{"a</color>b", ""}}},
    {"open never closed", "<color=#FF0000>a", {{"<color=#FF0000>a", ""}}},
    {"unclosed outer, closed inner",
     "<color=#FF0000>a<color=#00FF00>b</color>",
     {{"<color=#FF0000>a", ""}, {"b", "green"}}},
    {"bad hex digits", "<color=#GG0000>a</color>", {{"<color=#GG0000>a</color>", ""}}},
    {"short colour form", "<color=#F00>a</color>", {{"<color=#F00>a</color>", ""}}},
    {"colour by name", "<color=red>a</color>", {{"<color=red>a</color>", ""}}},
    {"other tags", "<b>bold</b>", {{"<b>bold</b>", ""}}},
    {"a lone bracket", "1 < 2", {{"1 < 2", ""}}},
    {"empty span", "x<color=#FF0000></color>y", {{"x", ""}, {"y", ""}}},
};

TEST(RichTextTest, SpansColoursAndLiteralTags) {
  std::vector<RichTextSpan> spans;
  for (const ParseCase& c : kCases) {
    ParseRichText(c.source, spans);
    // Stops the test on a mismatch, since the loop below indexes both lists by the same i.
    ASSERT_EQ(spans.size(), c.spans.size()) << c.name;
    for (size_t i = 0; i < spans.size(); ++i) {
      // Spans are offsets into the source, so their text is cut from it here.
      EXPECT_EQ(c.source.substr(spans[i].begin, spans[i].length), c.spans[i].text) << c.name << " span " << i;
      EXPECT_EQ(ColorName(spans[i]), c.spans[i].color) << c.name << " span " << i;
    }
  }
}

TEST(RichTextTest, EmptyTextHasNoSpans) {
  // Starts with a stale span, so the test passes only if parsing clears the list.
  std::vector<RichTextSpan> spans{{0, 3, false, {}}};
  ParseRichText("", spans);
  EXPECT_TRUE(spans.empty());
}

}  // namespace
}  // namespace engine
