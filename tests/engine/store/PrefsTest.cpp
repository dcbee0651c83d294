// The process-wide store: a fresh in-memory one by default, the one start-up hands over otherwise.
#include "engine/store/Prefs.h"

#include <gtest/gtest.h>

#include "engine/store/PrefsStore.h"
#include "helpers/TempFolder.h"

namespace engine {
namespace {

TEST(PrefsTest, WithoutSetupGameLogicGetsAStoreInMemory) {
  Prefs::Reset();
  PrefsStore& store = Prefs::Get();
  EXPECT_TRUE(store.path().empty());
  EXPECT_TRUE(store.SetInt("Gold", 10));
  // The same store on every call, not a new one each time.
  EXPECT_EQ(Prefs::Get().GetInt("Gold", 0), 10);
  Prefs::Reset();
  EXPECT_FALSE(Prefs::Get().HasKey("Gold"));
}

TEST(PrefsTest, UsesTheStoreItIsGiven) {
  testing_support::TempFolder folder;
  Prefs::Use(PrefsStore::Open(folder.path()));
  EXPECT_EQ(Prefs::Get().path(), folder.path() / "prefs.db");
  EXPECT_TRUE(Prefs::Get().SetInt("Level", 3));
  Prefs::Reset();
  auto reopened = PrefsStore::Open(folder.path());
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetInt("Level", 1), 3);
}

}  // namespace
}  // namespace engine
