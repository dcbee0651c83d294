// Transparency group opacity.
#include "engine/ui/TransparencyGroup.h"

#include <algorithm>

#include "engine/ui/UIRect.h"

namespace engine {

// Creating or destroying a group bumps UIRect's generation counters, so cached UIParts, which hold
// raw group pointers, are looked up again.
TransparencyGroup::TransparencyGroup() { UIRect::NoteComponentsChanged(); }
TransparencyGroup::~TransparencyGroup() { UIRect::NoteComponentsChanged(); }

void TransparencyGroup::SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

}  // namespace engine
