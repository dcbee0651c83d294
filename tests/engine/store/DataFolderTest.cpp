// Where the save lives: the --data-dir override, then the XDG data home, then ~/.local/share.
#include "engine/store/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "helpers/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets or clears an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataFolderTest, LocatesByOverrideThenXdgThenHome) {
  struct Case {
    const char* overridePath;
    const char* xdg;   // null: unset
    const char* home;  // null: unset
    const char* expected;
  };
  const Case cases[] = {
      {"/saves/here", "/xdg", "/home/p", "/saves/here"},
      {"relative/saves", "/xdg", "/home/p", "relative/saves"},
      {"", "/xdg", "/home/p", "/xdg/brigade"},
      {"", "", "/home/p", "/home/p/.local/share/brigade"},
      {"", nullptr, "/home/p", "/home/p/.local/share/brigade"},
      // A relative XDG_DATA_HOME is invalid under the XDG rules and is ignored.
      {"", "xdg/relative", "/home/p", "/home/p/.local/share/brigade"},
      {"", nullptr, nullptr, ""},
      {"", nullptr, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("override '") + c.overridePath + "' xdg " + (c.xdg ? c.xdg : "unset") + " home " +
                 (c.home ? c.home : "unset"));
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(DataFolder::Locate("brigade", c.overridePath), fs::path(c.expected));
  }
}

TEST(DataFolderTest, PrepareCreatesTheFolderWithItsParents) {
  testing_support::TempFolder temp;
  ScopedEnv xdg("XDG_DATA_HOME", (temp.path() / "a" / "b").c_str());
  const DataFolder::Result result = DataFolder::Prepare("brigade", {});
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.path, temp.path() / "a" / "b" / "brigade");
  EXPECT_TRUE(fs::is_directory(result.path));
  // Preparing an existing folder is fine too.
  EXPECT_TRUE(DataFolder::Prepare("brigade", {}).ok());
}

TEST(DataFolderTest, FailureNamesTheFolderAndWritesNothingElse) {
  testing_support::TempFolder temp;
  const fs::path blocker = temp.path() / "file";
  std::ofstream(blocker) << "not a folder";
  ScopedEnv xdg("XDG_DATA_HOME", temp.path().c_str());
  for (const fs::path& wanted : {blocker / "save", blocker}) {
    SCOPED_TRACE(wanted.string());
    const DataFolder::Result result = DataFolder::Prepare("brigade", wanted);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find(wanted.string()), std::string::npos) << result.error;
  }
  // No fallback folder under the XDG home or anywhere else in it.
  EXPECT_EQ(std::distance(fs::directory_iterator(temp.path()), fs::directory_iterator()), 1);
}

TEST(DataFolderTest, NoUsableVariableIsAnError) {
  ScopedEnv xdg("XDG_DATA_HOME", nullptr);
  ScopedEnv home("HOME", nullptr);
  const DataFolder::Result result = DataFolder::Prepare("brigade", {});
  EXPECT_FALSE(result.ok());
  EXPECT_TRUE(result.path.empty());
}

}  // namespace
}  // namespace engine
