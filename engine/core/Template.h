// Object templates: a JSON tree of scene objects with their components, validated when loaded.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ComponentType;
class SceneObject;
class Transform;
class Template;
// One object of a parsed template with its components and children (kept in Template.cpp, the only
// reader, so that including this header does not bring in the JSON library).
struct TemplateNode;

class Template {
 public:
  Template();
  ~Template();
  Template(const Template&) = delete;
  Template& operator=(const Template&) = delete;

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
  const TemplateNode& root() const { return *root_; }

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
  std::unique_ptr<TemplateNode> root_;
};

}  // namespace engine
