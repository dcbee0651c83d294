// The list of drawable mesh renderers, kept so the renderer never walks the scene tree.
#include "engine/render/MeshRenderer.h"

#include "engine/render/Material.h"

namespace engine {
namespace {

std::vector<MeshRenderer*>& Enabled() {
  // Never destroyed: objects still alive when the program exits leave the list in their destructors.
  static auto* renderers = new std::vector<MeshRenderer*>();
  return *renderers;
}

}  // namespace

MeshRenderer::~MeshRenderer() { OnDisable(); }

void MeshRenderer::OnEnable() {
  if (slot_ >= 0) return;
  slot_ = static_cast<int>(Enabled().size());
  Enabled().push_back(this);
}

void MeshRenderer::OnDisable() {
  if (slot_ < 0) return;
  // Swap with the last so leaving costs the same however many renderers there are.
  auto& list = Enabled();
  MeshRenderer* last = list.back();
  list[static_cast<size_t>(slot_)] = last;
  last->slot_ = slot_;
  list.pop_back();
  slot_ = -1;
}

const std::vector<MeshRenderer*>& MeshRenderer::All() { return Enabled(); }

}  // namespace engine
