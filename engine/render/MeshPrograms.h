// The mesh shader variants: one program per shading model and texture use, each built the first
// time a material of its kind is drawn and kept for the renderer's life.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/GlProgram.h"
#include "engine/render/Material.h"
#include "engine/render/Shaders.h"

namespace engine {

// A built variant and the locations of its uniforms (-1 for those it does not use).
struct MeshProgram {
  GlProgram program;
  int viewProjection = -1, texture = -1, toLight = -1, lightColor = -1, ambient = -1, cameraPosition = -1;
  // The frame whose shared values (view, light, camera) the program holds.
  uint64_t frame = 0;
};

class MeshPrograms {
 public:
  explicit MeshPrograms(shaders::Target target) : target_(target) {}

  // The variant for a material's shading and whether it samples a texture; null (with `error`)
  // when it does not build. A variant that failed is not tried again. `flatFaces`: the mesh gives
  // every corner of a face the face's normal, so toon bands can be found per vertex.
  MeshProgram* Get(Shading shading, bool textured, std::string* error, bool flatFaces = false);
  // The GL context went away and took its objects with it: the names are let go without deleting
  // them (a lost context has no objects to delete, and a new one may reuse the names).
  // Every variant is built again when next asked for.
  void Forget();
  // Programs compiled and linked so far: a variant is built once, however many materials share it.
  int builds() const { return builds_; }

 private:
  // Unlit, flat, toon, and toon lit per vertex on flat faces.
  static constexpr size_t kShadings = 4;
  std::array<std::unique_ptr<MeshProgram>, kShadings * 2> programs_;
  std::array<bool, kShadings * 2> failed_{};
  shaders::Target target_;
  int builds_ = 0;
};

}  // namespace engine
