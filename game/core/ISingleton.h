// Common base of every plain manager, and the list of those made so far.
#pragma once

#include <vector>

class ISingleton {
 public:
  virtual ~ISingleton() = default;

  // Starts every manager made so far over, the last made first, as a new process would find them.
  // For tests that play several games in one process; the game itself never calls it.
  static void RenewAll() {
    for (auto it = renewers_.rbegin(); it != renewers_.rend(); ++it) (*it)();
  }

 protected:
  static void Made(void (*renew)()) { renewers_.push_back(renew); }

 private:
  static inline std::vector<void (*)()> renewers_;
};
