// Template names and authored fields of the animation components.
#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentTypeBuilder.h"

namespace engine {

void RegisterAnimComponents() {
  RegisterComponent<Animator>("Animator").Custom("controller", [](Animator& a, const nlohmann::json& j) {
    std::string path;
    JsonRead(j, path);
    a.SetControllerPath(std::move(path));
  });
}

}  // namespace engine
