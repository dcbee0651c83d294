// Keeps its UI rectangle on the part of the screen clear of notches and system bars.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Screen.h"

// Put it on a full-screen element: its anchors follow the safe part of the screen, so everything
// anchored inside it stays readable and touchable on phones with a notch or rounded corners.
class SafeArea : public engine::Component {
 public:
  void Awake() override { Apply(); }
  void LateUpdate() override { Apply(); }
  // Re-anchors only when the screen or its insets changed.
  void Apply();

 private:
  int width_ = -1, height_ = -1;
  engine::ScreenInsets insets_{-1, -1, -1, -1};
};
