// The process-wide preferences store that game code reads and writes.
#pragma once

#include <memory>

namespace engine {

class PrefsStore;

class Prefs {
 public:
  // Start-up hands over the store it opened in the data folder.
  static void Use(std::unique_ptr<PrefsStore> store);
  // The store in use. Without Use it is a fresh in-memory store, so game logic can be tested
  // without touching a file.
  static PrefsStore& Get();
  // Closes the store in use; the next Get starts a fresh in-memory one.
  static void Reset();
};

}  // namespace engine
