// The save facade: booleans as exactly 1, enumeration-named keys, defaults, and values of another kind.
#include "game/data/LocalSave.h"

#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "game/meta/TaskType.h"
#include "tests/helpers/TempFolder.h"

namespace {

// The save functions are static and share one preference store, so it is reset on both sides of
// each test. Otherwise a key written by one test would be found by the next.
class LocalSaveTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Prefs::Reset(); }
  void TearDown() override { engine::Prefs::Reset(); }
};

TEST_F(LocalSaveTest, ABooleanIsTrueOnlyForAStoredOne) {
  struct Case {
    // An optional separates a key that was never written from one holding 0, because the two read
    // differently when the default is true.
    std::optional<int32_t> stored;  // nothing: the key is absent
    bool defaultValue, read;
  };
  // An absent key gives the default. A stored 2 or -1 reads as false even with a default of true,
  // so a number other than 1 is neither taken as true nor treated as missing.
  const Case cases[] = {
      {std::nullopt, true, true}, {std::nullopt, false, false}, {1, false, true}, {1, true, true},
      {0, true, false},           {2, true, false},             {2, false, false}, {-1, true, false},
  };
  for (const Case& c : cases) {
    // Removes the value of the previous case; the cases with no stored value depend on the key
    // being absent.
    LocalSave::DeleteAll();
    if (c.stored) LocalSave::SetInt("Target3", *c.stored);
    EXPECT_EQ(LocalSave::GetBool("Target3", c.defaultValue), c.read)
        << "stored " << (c.stored ? std::to_string(*c.stored) : "nothing") << ", default " << c.defaultValue;
  }
  LocalSave::SetBool("Reward0", true);
  // The default of -1 would show up if SetBool had written nothing.
  EXPECT_EQ(LocalSave::GetInt("Reward0", -1), 1);
  LocalSave::SetBool("Reward0", false);
  EXPECT_EQ(LocalSave::GetInt("Reward0", -1), 0);
}

TEST_F(LocalSaveTest, EnumerationKeysAreTheMemberNames) {
  LocalSave::SetInt(TaskType::SignInDay, 4);
  EXPECT_EQ(LocalSave::GetInt("SignInDay", 0), 4);
  EXPECT_TRUE(LocalSave::HasKey("SignInDay"));
  // The other direction: a value written under the plain text is found through the enumeration
  // member, so both forms share one key.
  LocalSave::SetInt("BestScore", 120);
  EXPECT_EQ(LocalSave::GetInt(TaskType::BestScore, 0), 120);
  EXPECT_EQ(LocalSave::GetInt(TaskType::GameTimes, 0), 0);
  // The read just above returned its default without storing it, so the key still does not exist.
  EXPECT_FALSE(LocalSave::HasKey("GameTimes"));
  EXPECT_FALSE(LocalSave::HasKey("1"));  // never the number
}

TEST_F(LocalSaveTest, AbsentKeysAndValuesOfAnotherKindReadAsTheDefault) {
  EXPECT_EQ(LocalSave::GetInt("Gold", 0), 0);
  EXPECT_EQ(LocalSave::GetInt("Level", 1), 1);
  EXPECT_FLOAT_EQ(LocalSave::GetFloat("Volume", 0.75f), 0.75f);
  EXPECT_EQ(LocalSave::GetString("LastSignedTime", "none"), "none");

  // Four values are stored on purpose under a kind that the reads below do not ask for.
  LocalSave::SetString("Gold", "lots");
  LocalSave::SetFloat("Grade", 2.5f);
  LocalSave::SetInt("Name", 3);
  LocalSave::SetString("OpenMusic", "1");
  EXPECT_EQ(LocalSave::GetInt("Gold", 7), 7);
  // The stored 2.5 is not cut down to 2; a float read as an integer counts as no value.
  EXPECT_EQ(LocalSave::GetInt("Grade", 1), 1);
  EXPECT_EQ(LocalSave::GetString("Name", "x"), "x");
  // The text "1" is not the integer 1, so both calls return whatever default they are given.
  EXPECT_TRUE(LocalSave::GetBool("OpenMusic", true));
  EXPECT_FALSE(LocalSave::GetBool("OpenMusic", false));
  // Reading with the wrong kind leaves the stored value in place.
  EXPECT_TRUE(LocalSave::HasKey("Gold"));

  // Keys are case-sensitive.
  LocalSave::SetInt("Gold", 50);
  EXPECT_EQ(LocalSave::GetInt("gold", 0), 0);
  LocalSave::DeleteAll();
  EXPECT_FALSE(LocalSave::HasKey("Gold"));
}

TEST_F(LocalSaveTest, ValuesComeBackAfterARestart) {
  testing_support::TempFolder folder;
  engine::Prefs::Use(engine::PrefsStore::Open(folder.path()));
  LocalSave::SetInt("Gold", 1234);
  LocalSave::SetBool("UnLockItemId2", true);
  LocalSave::SetInt(TaskType::SignInDay, 3);
  // Drops the open store, so the values read below cannot come from memory. The second store opens
  // the same folder and has to find them there.
  engine::Prefs::Reset();
  engine::Prefs::Use(engine::PrefsStore::Open(folder.path()));
  EXPECT_EQ(LocalSave::GetInt("Gold", 0), 1234);
  EXPECT_TRUE(LocalSave::GetBool("UnLockItemId2", false));
  EXPECT_EQ(LocalSave::GetInt(TaskType::SignInDay, 0), 3);
}

}  // namespace
