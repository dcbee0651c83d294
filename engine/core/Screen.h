// Size of the screen (or offscreen target) in pixels, and the part of it clear of notches and bars.
#pragma once

namespace engine {

// Pixels along each edge that a notch, a rounded corner or a system bar covers.
struct ScreenInsets {
  int left = 0;
  int bottom = 0;
  int right = 0;
  int top = 0;
  bool operator==(const ScreenInsets&) const = default;
};

class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  static void SetSize(int w, int h) {
    width_ = w;
    height_ = h;
  }
  // The platform sets these where the device reports them; desktops and headless runs have none.
  static const ScreenInsets& safeInsets() { return insets_; }
  static void SetSafeInsets(const ScreenInsets& insets) { insets_ = insets; }

 private:
  static inline int width_ = 1080;
  static inline int height_ = 1920;
  static inline ScreenInsets insets_{};
};

}  // namespace engine
