// Common base of every plain manager.
#pragma once

class ISingleton {
 public:
  virtual ~ISingleton() = default;
};
