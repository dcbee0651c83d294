// Building a mesh variant from the shared sources and its #defines.
#include "engine/render/MeshPrograms.h"

namespace engine {
namespace {

// The faces variant is picked ahead of the switch because it is no Shading value of its own; a
// value outside the enum falls back to plain toon.
const char* ShadingDefine(Shading s, bool toonFaces) {
  if (s == Shading::Toon && toonFaces) return "#define SHADING_TOON_FACES\n";
  switch (s) {
    case Shading::Unlit: return "#define SHADING_UNLIT\n";
    case Shading::Flat: return "#define SHADING_FLAT\n";
    case Shading::Toon: return "#define SHADING_TOON\n";
  }
  return "#define SHADING_TOON\n";
}

}  // namespace

// The id is zeroed before reset() runs the program's destructor, which then has no name to delete.
// Clearing failed_ lets variants that failed be tried again.
void MeshPrograms::Forget() {
  for (auto& p : programs_) {
    if (p) p->program.Forget();
    p.reset();
  }
  failed_ = {};
}

MeshProgram* MeshPrograms::Get(Shading shading, bool textured, std::string* error, bool flatFaces) {
  const bool toonFaces = shading == Shading::Toon && flatFaces;
  const size_t model = toonFaces ? 3 : size_t(shading);
  // Two slots per model, plain then textured: textured Flat is 1 * 2 + 1 = 3, and textured toon on
  // flat faces is 3 * 2 + 1 = 7.
  const size_t slot = model * 2 + (textured ? 1 : 0);
  if (slot >= programs_.size()) return nullptr;
  if (programs_[slot]) return programs_[slot].get();
  // `error` is left untouched here, so a failure's log reaches only the caller that triggered the
  // build.
  if (failed_[slot]) return nullptr;
  std::string defines = ShadingDefine(shading, toonFaces);
  if (textured) defines += "#define TEXTURED\n";
  defines += shaders::kToonFunctions;
  auto p = std::make_unique<MeshProgram>();
  // Counted before the build, so a failed attempt counts too.
  ++builds_;
  const std::string vs = shaders::ShaderSource(target_, defines, shaders::kMeshVertex);
  const std::string fs = shaders::ShaderSource(target_, defines, shaders::kMeshFragment);
  if (!p->program.Build(vs.c_str(), fs.c_str(), error)) {
    failed_[slot] = true;
    return nullptr;
  }
  const GlProgram& g = p->program;
  p->viewProjection = g.Uniform("uViewProjection");
  p->texture = g.Uniform("uTexture");
  p->toLight = g.Uniform("uToLight");
  p->lightColor = g.Uniform("uLightColor");
  p->ambient = g.Uniform("uAmbient");
  p->cameraPosition = g.Uniform("uCameraPosition");
  programs_[slot] = std::move(p);
  return programs_[slot].get();
}

}  // namespace engine
