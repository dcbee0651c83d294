// Finding the resources: beside a moved game, in the installed place, else in the source tree.
#include "game/core/ResourceFolder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "helpers/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Writes the least that makes a folder count as resources. The directories must come first, since
// a file stream does not create them, and the temporary stream closes at the end of its statement,
// so the file is complete before the search.
void MakeResources(const fs::path& folder) {
  fs::create_directories(folder / "Scenes");
  std::ofstream(folder / "Scenes" / "Start.json") << "{}";
}

TEST(ResourceFolder, TheFirstPlaceHoldingTheStartSceneWins) {
  struct Case {
    const char* name;
    bool beside, installed, source, strayAssets;
    const char* expected;  // "beside", "installed", "source" or "" for none
  };
  // In the stray case the folder beside the executable even has a Scenes folder, but no
  // Start.json. The search must look for the file itself, or it would stop there and never reach
  // the source tree.
  const Case cases[] = {
      {"a moved game folder", true, true, true, false, "beside"},
      {"an installed game", false, true, true, false, "installed"},
      {"a build in the source tree", false, false, true, false, "source"},
      {"an assets folder of something else beside the executable", false, false, true, true, "source"},
      {"nothing anywhere", false, false, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempFolder temp;
    const fs::path bin = temp.path() / "prefix" / "bin";
    // Find is given only bin and source, so it has to work out this place from bin: one level up,
    // then share/brigade/assets.
    const fs::path installed = temp.path() / "prefix" / "share" / "brigade" / "assets";
    const fs::path source = temp.path() / "src" / "assets";
    fs::create_directories(bin);
    if (c.beside) MakeResources(bin / "assets");
    if (c.strayAssets) fs::create_directories(bin / "assets" / "Scenes");
    if (c.installed) MakeResources(installed);
    if (c.source) MakeResources(source);

    const fs::path found = ResourceFolder::Find(bin, source);
    const std::string expected = c.expected;
    if (expected == "beside") EXPECT_EQ(found, bin / "assets");
    // Path equality compares the text of the parts, so a result still holding ".." would differ
    // even though it leads to the same folder.
    if (expected == "installed") EXPECT_EQ(found, installed);
    if (expected == "source") EXPECT_EQ(found, source);
    if (expected.empty()) EXPECT_TRUE(found.empty()) << found;
  }
}

TEST(ResourceFolder, TheRunningExecutableIsFound) {
  const fs::path folder = ResourceFolder::ExecutableFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_TRUE(fs::is_directory(folder));
}

}  // namespace
