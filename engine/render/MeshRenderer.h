// Draws a generated primitive with a shared material at its object's transform.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine {

class Material;

class MeshRenderer : public Component {
 public:
  ~MeshRenderer() override;

  PrimitiveMesh mesh() const { return mesh_; }
  void SetMesh(PrimitiveMesh mesh) { mesh_ = mesh; }
  // Shared with every renderer that loaded the same path; null draws in the renderer's plain grey.
  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

  // Enabled renderers on active objects, in no particular order.
  static const std::vector<MeshRenderer*>& All();

  void OnEnable() override;
  void OnDisable() override;

 private:
  PrimitiveMesh mesh_ = PrimitiveMesh::Cube;
  std::shared_ptr<Material> material_;
  int slot_ = -1;  // index in All(), -1 while not drawn
};

}  // namespace engine
