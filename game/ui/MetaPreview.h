// Named states of the windows around play, set up after start-up so a screenshot can show them:
// "game-over", "shop", "shop-info", "sign", "sign-claim", "settings", "pause", "welcome-back", and
// "look-N" (the firefighter in shop item N).
#pragma once

#include <string>

class MetaPreview {
 public:
  // False when it does not know the name (`error` set only for a known name that failed).
  static bool Apply(const std::string& name, std::string& error);
};
