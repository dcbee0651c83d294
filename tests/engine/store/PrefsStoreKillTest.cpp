// A writer killed at a random moment loses none of the sets that had returned.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/store/PrefsStore.h"
#include "helpers/TempFolder.h"

extern char** environ;

namespace engine {
namespace {

using testing_support::TempFolder;

struct Writer {
  pid_t pid = -1;
  int out = -1;  // read end of the writer's stdout
};

Writer StartWriter(const std::string& folder, int firstIndex) {
  const std::string program = std::string(BRIGADE_TEST_HELPERS_DIR) + "/store_writer";
  const std::string first = std::to_string(firstIndex);
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(folder.c_str()),
                  const_cast<char*>(first.c_str()), nullptr};
  Writer writer;
  if (posix_spawn(&writer.pid, program.c_str(), &actions, nullptr, argv, environ) != 0) writer.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  writer.out = pipeFds[0];
  return writer;
}

// Reads whole lines until `stopAfterFirst` has seen one, or to the end of the pipe; returns the
// highest index reported, or `highest` unchanged when none was.
int ReadReported(int fd, std::string& pending, int highest, bool stopAfterFirst) {
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) {
    pending.append(buffer, static_cast<size_t>(n));
    size_t end;
    bool any = false;
    while ((end = pending.find('\n')) != std::string::npos) {
      highest = std::stoi(pending.substr(0, end));
      pending.erase(0, end + 1);
      any = true;
    }
    if (stopAfterFirst && any) break;
  }
  return highest;
}

TEST(PrefsStoreKillTest, KilledWriterLosesNothingItReported) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  TempFolder folder;
  int confirmed = -1;  // highest index whose sets returned, over all rounds

  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Writer writer = StartWriter(folder.path().string(), confirmed + 1);
    ASSERT_GT(writer.pid, 0) << "could not start " << BRIGADE_TEST_HELPERS_DIR << "/store_writer";
    std::string pending;
    // Every fourth round dies while opening (creating the file, replaying the WAL); the others
    // in the middle of a stream of sets.
    if (round % 4 == 0) {
      std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<>(0, 3000)(random)));
    } else {
      confirmed = ReadReported(writer.out, pending, confirmed, true);
      std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<>(0, 25000)(random)));
    }
    ::kill(writer.pid, SIGKILL);
    int status = 0;
    ::waitpid(writer.pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended by itself, status " << status;
    confirmed = ReadReported(writer.out, pending, confirmed, false);
    ::close(writer.out);

    LogCapture log;
    auto store = PrefsStore::Open(folder.path());
    ASSERT_NE(store, nullptr);
    // A killed writer must never leave a file that reads as damaged.
    ASSERT_EQ(log.CountLevel(LogLevel::Error), 0) << log.entries().front().text;
    for (int i = 0; i <= confirmed; ++i) ASSERT_EQ(store->GetInt("k" + std::to_string(i), -1), i) << "key k" << i;
    EXPECT_GE(store->GetInt("last", -1), confirmed);
  }
  // Most rounds must have got some sets through, or the test proved nothing.
  EXPECT_GT(confirmed, 20);
}

}  // namespace
}  // namespace engine
