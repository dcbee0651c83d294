// Transparency group opacity.
#include "engine/ui/TransparencyGroup.h"

#include <algorithm>

namespace engine {

void TransparencyGroup::SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

}  // namespace engine
