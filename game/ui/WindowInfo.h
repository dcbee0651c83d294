// Per-window settings authored on the window template.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "game/ui/OpenAnimType.h"
#include "game/ui/WindowType.h"

// Holds the authored settings of one window; WindowMgr reads its type and group from here.
class WindowInfo : public engine::Component {
 public:
  WindowType windowType = WindowType::Normal;
  OpenAnimType openAnimType = OpenAnimType::None;
  OpenAnimType closeAnimType = OpenAnimType::None;
  float animTime = 0.3f;
  bool closeOnEmpty = false;
  bool mask = false;
  glm::vec3 defaultPos{0.0f};
  glm::vec3 openPos{0.0f};
  // Opening a window with a nonzero group first closes open ones sharing it; 0 skips that.
  int32_t group = 0;

  static void Register();
};
