// The scene's directional light (the sun): colour, intensity, and the ambient fill of the shadow side.
#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

// Shines along its object's forward (+z). One light is used: the first enabled.
class Light : public Component {
 public:
  ~Light() override;

  const Color& color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  float intensity() const { return intensity_; }
  void SetIntensity(float intensity) { intensity_ = intensity; }
  // Light that reaches every surface, facing the sun or not.
  const Color& ambientColor() const { return ambient_; }
  void SetAmbientColor(const Color& color) { ambient_ = color; }

  static Light* main();

  void OnEnable() override;
  void OnDisable() override;

 private:
  Color color_ = Color::White();
  float intensity_ = 0.55f;
  Color ambient_{0.5f, 0.5f, 0.55f, 1.0f};
};

}  // namespace engine
