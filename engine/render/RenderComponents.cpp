// Authored fields of the rendering components.
#include "engine/render/RenderComponents.h"

#include <type_traits>

#include <fmt/format.h>

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

// Authored values go through the public setters, so a template sets exactly what code could.
template <class T, class V>
auto Through(void (T::*setter)(V)) {
  return [setter](T& c, const nlohmann::json& j) {
    std::decay_t<V> value{};
    JsonRead(j, value);
    (c.*setter)(value);
  };
}

}  // namespace

void RegisterRenderComponents() {
  RegisterComponent<Camera>("Camera")
      .Custom("fieldOfView", Through(&Camera::SetFieldOfView))
      .Custom("nearClipPlane", Through(&Camera::SetNearClipPlane))
      .Custom("farClipPlane", Through(&Camera::SetFarClipPlane))
      .Custom("fitWidthAspect", Through(&Camera::SetFitWidthAspect))
      .Custom("backgroundColor", Through(&Camera::SetBackgroundColor));

  RegisterComponent<Light>("Light")
      .Custom("color", Through(&Light::SetColor))
      .Custom("intensity", Through(&Light::SetIntensity))
      .Custom("ambientColor", Through(&Light::SetAmbientColor));

  RegisterComponent<MeshRenderer>("MeshRenderer")
      .Custom("mesh", [](MeshRenderer& r, const nlohmann::json& j) { r.SetMesh(JsonReadEnum(j, PrimitiveMeshNames())); })
      .Custom("material", [](MeshRenderer& r, const nlohmann::json& j) {
        std::string path;
        JsonRead(j, path);
        auto material = Material::Load(path);
        // Rejecting the template here reports a wrong path when the template loads, with its object.
        if (!material) throw std::runtime_error(fmt::format("material '{}' could not be loaded", path));
        r.SetSharedMaterial(std::move(material));
      });
}

}  // namespace engine
