// Child process of the kill test: sets k<start>, k<start+1>, ... and reports each index once its set has returned.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/store/PrefsStore.h"

// Usage: store_writer <folder> <first index>
// Each index is written with one write() after both of its sets returned, so every line the
// parent reads stands for sets that claimed to be durable.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: store_writer <folder> <first index>\n");
    return 2;
  }
  auto store = engine::PrefsStore::Open(argv[1]);
  if (!store) return 1;
  // Bounded so an orphaned writer cannot fill the disk.
  for (int i = std::atoi(argv[2]); i < 10'000'000; ++i) {
    // A new row, then an overwrite of an existing one: both kinds of change must survive.
    if (!store->SetInt("k" + std::to_string(i), i) || !store->SetInt("last", i)) return 1;
    const std::string line = std::to_string(i) + "\n";
    if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 1;
  }
  return 0;
}
