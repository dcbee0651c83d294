// The opacity of a whole UI subtree (a window fading in), and whether touches reach into it.
#pragma once

#include "engine/core/Component.h"

namespace engine {

// Groups inside groups multiply their opacities. A group that does not block raycasts lets
// touches pass through every graphic under it, whatever their own raycast setting.
class TransparencyGroup : public Component {
 public:
  TransparencyGroup();
  ~TransparencyGroup() override;
  float alpha() const { return alpha_; }
  // Clamped to 0..1.
  void SetAlpha(float alpha);
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }

 private:
  float alpha_ = 1.0f;
  bool blocksRaycasts_ = true;
};

}  // namespace engine
