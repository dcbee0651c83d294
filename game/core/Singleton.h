// A process-wide manager, created on first use and never destroyed or moved: only started over, in
// place, by Renew.
#pragma once

#include <new>

#include "game/core/ISingleton.h"

template <class T>
class Singleton : public ISingleton {
 public:
  static T& Instance() {
    if (_instance == nullptr) {
      _instance = new T();  // lives until the process ends
      Made(&Renew);
    }
    return *_instance;
  }

  // Starts the manager over as a new process would find it, at the same address so references to it
  // stay good: its fields take their first values and what it held goes, bus subscriptions included.
  static void Renew() {
    if (_instance == nullptr) return;
    _instance->~T();
    ::new (static_cast<void*>(_instance)) T();
  }

 protected:
  Singleton() = default;

 private:
  static inline T* _instance = nullptr;
};
