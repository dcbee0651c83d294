// A coin that flies across the main window to the gold counter: a burst apart, then the flight.
#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Tween.h"

namespace engine {
class Transform;
class UIRect;
}  // namespace engine

// How a group of coins flies: seconds to the counter, scatter radius first (for more than one coin), and
// seconds each further coin takes longer, so they land one after another.
struct CoinPace {
  float time = 1.0f;
  float radius = 1.0f;
  float stagger = 0.0f;
};

class CoinProxy : public engine::Component {
 public:
  engine::UIRect* rect = nullptr;
  glm::vec3 flyPos{0.0f};

  // Canvas units one unit of scatter radius spans on screen: a radius of 1 bursts a coin about
  // a thumb's width away from where it was won.
  static constexpr float kScatterUnits = 140.0f;

  void Awake() override;
  // One flight. `startPos` is a screen pixel (y up), `endPos` a world position (a screen pixel too
  // on a screen canvas). With a radius the coin first bursts to a random point that far away (in
  // 0.5 s per unit), then flies to `endPos` in `time` seconds and goes back to the pool.
  void MoveToTraget(const glm::vec3& startPos, const glm::vec3& endPos, float time, float radius);
  void Reset() {}
  // Called once when the coin reaches the counter, just before it goes back to the pool.
  void SetOnArrive(std::function<void()> onArrive) { onArrive_ = std::move(onArrive); }
  bool isFlying() const { return flight_.IsActive(); }

  // `count` pooled coins under `parent`, above its other children, from the screen pixel `from` to
  // `to` at `pace`; `onLand(i)` runs as coin i lands. Returns how many set off (fewer when the "Coin"
  // template is missing or broken, which is logged).
  static int Launch(engine::Transform& parent, const glm::vec3& from, const glm::vec3& to, int count,
                    const CoinPace& pace, const std::function<void(int)>& onLand);

  static void Register();

 private:
  void FlyToTarget(const glm::vec3& endPos, float time);
  void Arrive();

  engine::Tween flight_;
  std::function<void()> onArrive_;
};
