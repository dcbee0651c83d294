// Template parsing, validation against the component registry, and instantiation.
#include "engine/core/Template.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

Template::Resolver& ResolverSlot() {
  static Template::Resolver resolver;
  return resolver;
}

struct ParseError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

const char* const kNodeKeys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                 "components", "children", "template"};

void ParseNode(const nlohmann::json& j, const std::string& parentPath, TemplateNode& node) {
  if (!j.is_object()) throw ParseError(fmt::format("object under '{}' is not a JSON object", parentPath));
  if (j.contains("name")) {
    JsonRead(j["name"], node.name);
    node.hasName = true;
  }
  const std::string path = parentPath.empty() ? node.name : parentPath + "/" + node.name;
  auto fail = [&](const std::string& what) { throw ParseError(fmt::format("object '{}': {}", path, what)); };
  try {
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool known = false;
      for (const char* k : kNodeKeys) known = known || it.key() == k;
      if (!known) fail(fmt::format("unknown key '{}'", it.key()));
    }
    if (j.contains("tag")) JsonRead(j["tag"], node.tag);
    if (j.contains("active")) JsonRead(j["active"], node.active);
    if (j.contains("position")) {
      JsonRead(j["position"], node.position);
      node.hasPosition = true;
    }
    if (j.contains("rotation")) {
      JsonRead(j["rotation"], node.rotation);
      node.hasRotation = true;
    }
    if (j.contains("scale")) {
      JsonRead(j["scale"], node.scale);
      node.hasScale = true;
    }
    if (j.contains("template")) JsonRead(j["template"], node.templatePath);
    if (j.contains("layer")) {
      const auto& l = j["layer"];
      if (l.is_number_integer()) {
        node.layer = l.get<int>();
      } else if (l.is_string() && Layers::NameToLayer(l.get<std::string>()) >= 0) {
        node.layer = Layers::NameToLayer(l.get<std::string>());
      } else {
        fail(fmt::format("unknown layer {}", l.dump()));
      }
    }
  } catch (const ParseError&) {
    throw;
  } catch (const std::exception& e) {
    fail(e.what());
  }
  if (j.contains("components")) {
    const auto& comps = j["components"];
    if (!comps.is_array()) fail("'components' is not an array");
    for (const auto& cj : comps) {
      if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) fail("a component without a \"type\" text");
      const std::string typeName = cj["type"].get<std::string>();
      const ComponentType* type = ComponentRegistry::Find(typeName);
      if (!type) fail(fmt::format("unknown component type '{}'", typeName));
      // Every field is tried on a scratch instance now, so a bad value is reported at load, not in play.
      std::unique_ptr<Component> scratch = type->create();
      nlohmann::json fields = nlohmann::json::object();
      for (auto it = cj.begin(); it != cj.end(); ++it) {
        if (it.key() == "type") continue;
        const ComponentField* field = type->FindField(it.key());
        if (!field) fail(fmt::format("component '{}' has no field '{}'", typeName, it.key()));
        try {
          field->apply(*scratch, it.value());
        } catch (const std::exception& e) {
          fail(fmt::format("component '{}' field '{}': {}", typeName, it.key(), e.what()));
        }
        fields[it.key()] = it.value();
      }
      node.components.push_back({type, std::move(fields)});
    }
  }
  if (j.contains("children")) {
    const auto& kids = j["children"];
    if (!kids.is_array()) fail("'children' is not an array");
    for (const auto& kj : kids) {
      node.children.emplace_back();
      ParseNode(kj, path, node.children.back());
    }
  }
}

SceneObject* Build(const TemplateNode& node, Transform* parent, const std::string& fileName, int depth);

void ApplyNode(const TemplateNode& node, SceneObject& obj, bool overridesOnly) {
  if (!overridesOnly || node.hasName) obj.SetName(node.name);
  if (!overridesOnly || node.tag != "Untagged") obj.SetTag(node.tag);
  if (!overridesOnly || node.layer != 0) obj.SetLayer(node.layer);
  Transform& t = obj.transform();
  if (!overridesOnly || node.hasPosition) t.SetLocalPosition(node.position);
  if (!overridesOnly || node.hasRotation) t.SetLocalEulerAngles(node.rotation);
  if (!overridesOnly || node.hasScale) t.SetLocalScale(node.scale);
}

void AddComponents(const TemplateNode& node, SceneObject& obj) {
  for (const auto& tc : node.components) {
    std::unique_ptr<Component> c = tc.type->create();
    for (auto it = tc.fields.begin(); it != tc.fields.end(); ++it) {
      tc.type->FindField(it.key())->apply(*c, it.value());
    }
    obj.AddComponent(std::move(c));
  }
}

SceneObject* Build(const TemplateNode& node, Transform* parent, const std::string& fileName, int depth) {
  SceneObject* obj = nullptr;
  if (!node.templatePath.empty()) {
    std::shared_ptr<const Template> nested;
    if (depth < 16 && ResolverSlot()) nested = ResolverSlot()(node.templatePath);
    if (!nested) {
      Log::Error(fmt::format("{}: object '{}': template '{}' could not be loaded", fileName, node.name, node.templatePath));
      obj = SceneObject::Create(node.name, parent);
    } else {
      obj = Build(nested->root(), parent, nested->fileName(), depth + 1);
      ApplyNode(node, *obj, true);
    }
  } else {
    obj = SceneObject::Create(node.name, parent);
    ApplyNode(node, *obj, false);
  }
  // Inactive before components arrive, so nothing under it wakes up.
  if (!node.active) obj->SetActive(false);
  AddComponents(node, *obj);
  for (const auto& child : node.children) Build(child, &obj->transform(), fileName, depth);
  return obj;
}

}  // namespace

std::shared_ptr<Template> Template::Parse(std::string_view text, std::string fileName, std::string* error) {
  auto fail = [&](const std::string& what) -> std::shared_ptr<Template> {
    if (error) *error = fmt::format("{}: {}", fileName, what);
    return nullptr;
  };
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) return fail("not valid JSON");
  auto t = std::make_shared<Template>();
  t->fileName_ = fileName;
  try {
    ParseNode(j, "", t->root_);
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  return t;
}

SceneObject* Template::Instantiate(Transform* parent) const {
  World& world = World::Get();
  world.BeginBuild();
  SceneObject* root = Build(root_, parent, fileName_, 0);
  world.EndBuild(*root);
  return root;
}

std::vector<SceneObject*> Template::InstantiateAsScene() const {
  World& world = World::Get();
  world.SetSceneName(root_.name);
  world.BeginBuild();
  std::vector<SceneObject*> roots;
  for (const auto& child : root_.children) roots.push_back(Build(child, nullptr, fileName_, 0));
  world.EndBuild(roots);
  return roots;
}

void Template::SetResolver(Resolver resolver) { ResolverSlot() = std::move(resolver); }

}  // namespace engine
