// Groups of changes: a process killed inside a group leaves none of its changes in the file; a
// finished group leaves all of them; nested groups commit with the outermost.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/store/PrefsStore.h"
#include "tests/helpers/TempFolder.h"

namespace {

TEST(PrefsGroup, AKillInsideAGroupKeepsNoneOfItsChangesAndAFinishedGroupKeepsAll) {
  testing_support::TempFolder folder;
  {
    auto store = engine::PrefsStore::Open(folder.path());
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->SetInt("Gold", 300));
    ASSERT_TRUE(store->SetInt("Level", 1));
  }
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A purchase cut off between its two writes.
    auto store = engine::PrefsStore::Open(folder.path());
    if (!store || !store->BeginGroup() || !store->SetInt("Gold", 200)) ::_exit(1);
    ::kill(::getpid(), SIGKILL);
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));

  auto store = engine::PrefsStore::Open(folder.path());
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("Gold", 0), 300) << "the cut-off group left nothing behind";

  ASSERT_TRUE(store->BeginGroup());
  ASSERT_TRUE(store->SetInt("Gold", 200));
  ASSERT_TRUE(store->BeginGroup());  // a nested group commits with the outer one
  ASSERT_TRUE(store->SetInt("Level", 2));
  ASSERT_TRUE(store->EndGroup());
  ASSERT_TRUE(store->EndGroup());
  EXPECT_FALSE(store->EndGroup()) << "no group is open";
  store.reset();
  auto again = engine::PrefsStore::Open(folder.path());
  EXPECT_EQ(again->GetInt("Gold", 0), 200);
  EXPECT_EQ(again->GetInt("Level", 0), 2);
}

}  // namespace
