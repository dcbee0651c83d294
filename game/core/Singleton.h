// A process-wide manager, created on first use and never destroyed or replaced.
#pragma once

#include "game/core/ISingleton.h"

template <class T>
class Singleton : public ISingleton {
 public:
  static T& Instance() {
    if (_instance == nullptr) _instance = new T();  // lives until the process ends
    return *_instance;
  }

 protected:
  Singleton() = default;

 private:
  static inline T* _instance = nullptr;
};
