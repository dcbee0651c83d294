// A "+N" that pops up where gold was won and rises as it fades: the player sees where a gain came from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Tween.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

class GainLabel : public engine::Component {
 public:
  // Canvas units it rises, and seconds it lives.
  static constexpr float kRise = 170.0f;
  static constexpr float kTime = 1.0f;

  void Awake() override;
  // Shows `text` at the screen pixel `at` (y up) and starts the rise; back to the pool at its end.
  void Rise(const std::string& text, const glm::vec3& at);
  const std::string& text() const { return text_; }
  bool rising() const { return tween_.IsActive(); }

  // "+gold" from the pool above `parent`'s other children; null when the template is missing.
  static GainLabel* Show(engine::Transform& parent, const glm::vec3& at, int32_t gold);
  static void Register();

 private:
  std::vector<engine::Text*> texts_;
  std::string text_;
  engine::Tween tween_;
};
