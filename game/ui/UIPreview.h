// Named states of the play screen, set up right after start-up so a screenshot can show them.
#pragma once

#include <string>

class UIPreview {
 public:
  // False (with `error` set) for a name it does not know; call after the first frame.
  static bool Apply(const std::string& name, std::string& error);
};
