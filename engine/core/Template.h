// Object templates: a JSON tree of scene objects with their components, validated when loaded.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace engine {

struct ComponentType;
class SceneObject;
class Transform;
class Template;

struct TemplateComponent {
  const ComponentType* type = nullptr;
  nlohmann::json fields;
};

struct TemplateNode {
  std::string name = "Object";
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  glm::vec3 position{0.0f};
  glm::vec3 rotation{0.0f};  // Euler degrees
  glm::vec3 scale{1.0f};
  bool hasPosition = false, hasRotation = false, hasScale = false, hasName = false;
  std::string templatePath;  // a nested template instantiated in place of this node
  std::vector<TemplateComponent> components;
  std::vector<TemplateNode> children;
};

class Template {
 public:
  // What one load may build: templates including templates this many levels deep, and this many
  // objects with everything it includes. The largest authored scene is far below both.
  static constexpr int kMaxIncludeDepth = 16;
  static constexpr size_t kMaxObjects = 50000;

  // Nothing, with `error` naming the file and the object path, when the text is not a valid
  // template (nesting deeper than kMaxJsonDepth included).
  static std::shared_ptr<Template> Parse(std::string_view text, std::string fileName, std::string* error);

  // Follows every nested "template" through `load` from this template, known by resource path
  // `path`. False, with `error` naming this file, when it includes itself, includes deeper than
  // kMaxIncludeDepth or would build more than kMaxObjects objects. A nested template that `load`
  // does not find counts as one object; building reports it.
  bool CheckIncludes(std::string_view path, const std::function<std::shared_ptr<const Template>(std::string_view)>& load,
                     std::string* error) const;

  const std::string& fileName() const { return fileName_; }
  const TemplateNode& root() const { return root_; }

  // Builds the whole tree under `parent` (or as a scene root), then runs Awake and OnEnable
  // parents before children, components in template order.
  SceneObject* Instantiate(Transform* parent = nullptr) const;
  // A scene file: the root names the scene and each of its children becomes a root of the
  // current scene; the whole scene is built before anything in it wakes up.
  std::vector<SceneObject*> InstantiateAsScene() const;

  // How nested "template" references are found (set by the resource layer).
  using Resolver = std::function<std::shared_ptr<const Template>(std::string_view path)>;
  static void SetResolver(Resolver resolver);

 private:
  std::string fileName_;
  TemplateNode root_;
};

}  // namespace engine
