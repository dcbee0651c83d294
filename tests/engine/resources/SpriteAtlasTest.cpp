// Sprites without pictures of their own, cut from their folder's atlas pages: where they lie, and how a
// damaged table is told.
#include "engine/resources/SpriteAtlas.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Screenshot.h"
#include "engine/resources/Resources.h"
#include "helpers/TempFolder.h"

namespace engine {
namespace {

// Drives sprite lookup end to end: each test writes a small atlas folder to disk, then asks
// Resources::LoadImage for a path made of the folder and a sprite name. Folder() always paints the
// same page, so the tests differ only in the table text. Good tables are checked by the returned
// image and its link to the page, damaged ones by a null result and the captured log. The root
// must point at the temporary folder before the first load, which SetUp sees to.
class SpriteAtlasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    Resources::SetRoot(folder_.path());
  }
  // Runs while folder_ still exists, since members are destroyed only after TearDown.
  void TearDown() override { Engine::Get().Reset(); }

  // A folder with an 8x4 page, its left half clear and its right half opaque red, and `table`.
  std::filesystem::path Folder(const std::string& name, const std::string& table) {
    const auto dir = folder_.path() / "Atlas" / name;
    std::filesystem::create_directories(dir);
    ImageData page;
    page.width = 8;
    page.height = 4;
    page.rgba.assign(8 * 4 * 4, 0);
    for (int y = 0; y < 4; ++y) {
      for (int x = 4; x < 8; ++x) {
        // Four bytes a pixel, red first and alpha last: x=4, y=0 sets bytes 16 and 19.
        page.rgba[size_t(y * 8 + x) * 4] = 255;
        page.rgba[size_t(y * 8 + x) * 4 + 3] = 255;
      }
    }
    EXPECT_TRUE(SavePng(page, dir / "Page0.png"));
    // The unnamed stream closes at the end of this statement, so the table is fully on disk before
    // a test loads it.
    std::ofstream(dir / "atlas.json") << table;
    return dir / "atlas.json";
  }

  testing_support::TempFolder folder_;
};

TEST_F(SpriteAtlasTest, ASpriteIsItsRectangleOfItsPage) {
  // An entry is [page, x, y, width, height]. Dot covers x 5 to 7 and y 1 to 4, inside the red half
  // and touching the page's bottom edge. The extra "generated" key must pass without a log line.
  Folder("Pack", R"({"generated": "by a script", "pages": ["Page0"],
                     "sprites": {"Left": [0, 0, 0, 4, 4], "Dot": [0, 5, 1, 2, 3]}})");
  LogCapture log;
  const auto dot = Resources::LoadImage("Atlas/Pack/Dot");
  ASSERT_NE(dot, nullptr);
  ASSERT_NE(dot->page, nullptr);
  EXPECT_EQ(dot->name, "Atlas/Pack/Dot");
  EXPECT_EQ(dot->width, 2);
  EXPECT_EQ(dot->height, 3);
  EXPECT_TRUE(dot->rgba.empty()) << "the pixels stay on the page";
  // PageUv takes a fraction of the sprite to a fraction of the page: (5 + 0) / 8 here, (5 + 2) / 8
  // at the far corner. Eighths and quarters are exact in floats, so plain equality holds.
  EXPECT_EQ(dot->PageUv({0, 0}), glm::vec2(5.0f / 8, 1.0f / 4));
  EXPECT_EQ(dot->PageUv({1, 1}), glm::vec2(7.0f / 8, 4.0f / 4));
  EXPECT_EQ(Resources::LoadImage("Atlas/Pack/Dot"), dot) << "cached like any picture";
  EXPECT_EQ(Resources::LoadImage("Atlas/Pack/Left")->page, dot->page) << "one page for both";
  EXPECT_FALSE(dot->outline.has_value()) << "wholly opaque, as a picture of its own would be";
  // A sprite the table does not have is missing like a picture that is not there: the caller says so.
  EXPECT_EQ(Resources::LoadImage("Atlas/Pack/Absent"), nullptr);
  EXPECT_TRUE(log.entries().empty());
}

TEST_F(SpriteAtlasTest, EachBadEntryIsOneLineNamingTheTableAndTheSprite) {
  struct Case {
    const char* entry;
    const char* says;
  };
  // Only Page0.png is written, so index 1 is a listed page that fails to load, while index 2 is
  // past the list.
  const Case cases[] = {
      {"[0, 1, 2]", "not [page, x, y, width, height] in whole numbers"},
      {R"("here")", "not [page, x, y, width, height] in whole numbers"},
      {"[0, 0.5, 0, 1, 1]", "not [page, x, y, width, height] in whole numbers"},
      {"[2, 0, 0, 1, 1]", "page 2 is not one of the table's 2 pages"},
      {"[0, 0, 0, 0, 4]", "0x4 at (0, 0) is not a rectangle in a page"},
      {"[0, -1, 0, 2, 2]", "2x2 at (-1, 0) is not a rectangle in a page"},
      {"[0, 6, 0, 4, 4]", "4x4 at (6, 0) lies outside its page 'Page0' (8x4)"},
      {"[1, 0, 0, 1, 1]", "its page 'Gone' cannot be loaded"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A new folder for each case keeps cached results of an earlier one out of it.
    const std::string name = "Case" + std::to_string(n++);
    const auto file = Folder(name, std::string(R"({"pages": ["Page0", "Gone"], "sprites": {"Good": [0, 4, 0, 4, 4], "Bad": )") +
                                       c.entry + "}}");
    LogCapture log;
    EXPECT_EQ(Resources::LoadImage("Atlas/" + name + "/Bad"), nullptr) << c.entry;
    EXPECT_EQ(Resources::LoadImage("Atlas/" + name + "/Bad"), nullptr) << c.entry;
    EXPECT_NE(Resources::LoadImage("Atlas/" + name + "/Good"), nullptr) << c.entry << ": the rest of the table works";
    // Stops the test on a wrong count, because entries()[0] is read next.
    ASSERT_EQ(log.entries().size(), 1u) << c.entry << ": one line, however often it is asked for";
    EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
    EXPECT_EQ(log.entries()[0].text, file.string() + ": sprite 'Bad': " + c.says);
  }
}

TEST_F(SpriteAtlasTest, ATableThatIsNoneIsOneLineAndHasNoSprites) {
  // In turn: pages not a list, no sprites, an array at the top, and text cut off midway.
  const char* tables[] = {R"({"pages": "Page0", "sprites": {"Good": [0, 4, 0, 4, 4]}})",
                          R"({"pages": ["Page0"]})", "[1, 2]", R"({"pages": ["Page0"], "sprites": {"Good": )"};
  int n = 0;
  for (const char* table : tables) {
    const std::string name = "Table" + std::to_string(n++);
    const auto file = Folder(name, table);
    LogCapture log;
    EXPECT_EQ(Resources::LoadImage("Atlas/" + name + "/Good"), nullptr) << table;
    EXPECT_EQ(Resources::LoadImage("Atlas/" + name + "/Other"), nullptr) << table;
    ASSERT_EQ(log.entries().size(), 1u) << table;
    EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
    // rfind from position 0 tests for a prefix; the wording after the path is left open.
    EXPECT_EQ(log.entries()[0].text.rfind(file.string() + ": ", 0), 0u) << log.entries()[0].text;
  }
  // A damaged table with many bad entries names a few and counts the rest.
  std::string many = R"({"pages": ["Page0"], "sprites": {)";
  for (int i = 0; i < 20; ++i) many += (i ? ", " : "") + std::string("\"S") + std::to_string(i) + "\": 7";
  Folder("Many", many + "}}");
  LogCapture log;
  // Asking for S0 alone reports on the other sprites too.
  EXPECT_EQ(Resources::LoadImage("Atlas/Many/S0"), nullptr);
  // Eight entries named plus one closing line; 20 - 8 leaves the 12 it counts.
  ASSERT_EQ(log.entries().size(), 9u);
  EXPECT_NE(log.entries().back().text.find("12 more sprites are malformed"), std::string::npos)
      << log.entries().back().text;
}

}  // namespace
}  // namespace engine
