// The one line that tells the player their progress cannot be saved, and why.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Tween.h"

namespace engine {
class Text;
}  // namespace engine

// Owned by the main window. Shown once in a run, the first time the save reports why nothing is
// saved (a full disk, a read-only save, a browser window that keeps no storage), in the red of the
// upgrade list's refusals; it holds, then fades.
class SaveNotice {
 public:
  // Seconds from showing to gone: held for the first two thirds, faded over the last.
  static constexpr float kShowTime = 6.0f;

  void Bind(engine::Text* text);
  // Shows the line if the save has stopped being written and it has not been shown yet.
  void Update();
  bool shown() const { return shown_; }
  static std::string Line(std::string_view reason);

 private:
  engine::Text* text_ = nullptr;
  bool shown_ = false;
  engine::Tween fade_;
};
