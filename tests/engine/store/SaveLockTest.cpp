// One copy of the game per save: a second copy is turned away, and a killed holder leaves no lock.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/store/SaveLock.h"
#include "tests/helpers/TempFolder.h"

namespace engine {
namespace {

using Outcome = SaveLock::Outcome;

TEST(SaveLockTest, ASecondHolderIsTurnedAwayUntilTheFirstLetsGo) {
  testing_support::TempFolder folder;
  auto first = std::make_unique<SaveLock>(folder.path());
  ASSERT_EQ(first->result().outcome, Outcome::Held);
  {
    SaveLock second(folder.path());
    EXPECT_EQ(second.result().outcome, Outcome::InUse);
    EXPECT_NE(second.result().message.find("in use by another copy of the game (process " +
                                           std::to_string(::getpid()) + ")"),
              std::string::npos)
        << second.result().message;
  }
  EXPECT_EQ(first->result().outcome, Outcome::Held) << "turning a copy away leaves the holder's lock";
  first.reset();
  EXPECT_EQ(SaveLock(folder.path()).result().outcome, Outcome::Held);
}

// The holder is another process that is killed, as a crash or a task manager would end it.
TEST(SaveLockTest, AKilledHolderLeavesTheSaveFree) {
  testing_support::TempFolder folder;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    const auto held = SaveLock::HoldForProcess(folder.path());
    const char mark = held.outcome == Outcome::Held ? 'y' : 'n';
    if (::write(ready[1], &mark, 1) != 1) ::_exit(1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char mark = 0;
  ASSERT_EQ(::read(ready[0], &mark, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(mark, 'y');

  const auto turnedAway = SaveLock(folder.path()).result();
  EXPECT_EQ(turnedAway.outcome, Outcome::InUse);
  EXPECT_NE(turnedAway.message.find("(process " + std::to_string(child) + ")"), std::string::npos)
      << turnedAway.message;

  ASSERT_EQ(::kill(child, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(SaveLock(folder.path()).result().outcome, Outcome::Held) << "the system let go of the killed holder's lock";
}

}  // namespace
}  // namespace engine
