// Template parsing, validation against the component registry, and instantiation.
#include "engine/core/Template.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GeneratedMark.h"
#include "engine/core/JsonDepth.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

// A parsed template: each object with its authored values and the components it names.
struct TemplateComponent {
  // Not owned: it comes from ComponentRegistry::Find, so the registered type must stay in place
  // while the template lives.
  const ComponentType* type = nullptr;
  // The authored values without "type", kept as JSON and applied anew to the component of each
  // instance.
  nlohmann::json fields;
};

// One object as authored, with defaults for what the file leaves out. The tree is filled once by
// ParseNode and then just read, so one template can be built many times.
struct TemplateNode {
  std::string name = "Object";
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  glm::vec3 position{0.0f};
  glm::vec3 rotation{0.0f};  // Euler degrees
  glm::vec3 scale{1.0f};
  // Tell a value that was written from a default, so a node that includes a template overrides its
  // position only when the file gives one, even if that is zero.
  bool hasPosition = false, hasRotation = false, hasScale = false, hasName = false;
  std::string templatePath;  // a nested template instantiated in place of this node
  std::vector<TemplateComponent> components;
  std::vector<TemplateNode> children;
};

namespace {

// Empty until SetResolver is called, so Build tests it before calling it.
Template::Resolver& ResolverSlot() {
  static Template::Resolver resolver;
  return resolver;
}

// Marks a message that already names its object, so ParseNode can tell it from an error raised by
// a JSON read.
struct ParseError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A key that ParseNode learns to read must be added here too, or files using it are rejected as
// unknown.
const char* const kNodeKeys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                 "components", "children", "template"};

// `fileRoot`: the file's top object, the one place a generated file's mark may stand.
void ParseNode(const nlohmann::json& j, const std::string& parentPath, bool fileRoot, TemplateNode& node) {
  if (!j.is_object()) throw ParseError(fmt::format("object under '{}' is not a JSON object", parentPath));
  // Read before the rest because the path used in the messages below contains it.
  if (j.contains("name")) {
    JsonRead(j["name"], node.name);
    node.hasName = true;
  }
  const std::string path = parentPath.empty() ? node.name : parentPath + "/" + node.name;
  auto fail = [&](const std::string& what) { throw ParseError(fmt::format("object '{}': {}", path, what)); };
  try {
    for (auto it = j.begin(); it != j.end(); ++it) {
      // The mark is accepted on the top object alone; on a child it is an unknown key like any
      // other.
      bool known = fileRoot && it.key() == kGeneratedMark;
      for (const char* k : kNodeKeys) known = known || it.key() == k;
      if (!known) fail(fmt::format("unknown key '{}'", it.key()));
    }
    if (fileRoot && j.contains(kGeneratedMark) && !j[kGeneratedMark].is_string()) {
      fail(fmt::format("'{}' must be text naming the program that writes the file", kGeneratedMark));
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
      // A whole number is taken as the layer itself. Text goes through the layer names, where a
      // negative result means there is no such layer.
      if (l.is_number_integer()) {
        node.layer = l.get<int>();
      } else if (l.is_string() && Layers::NameToLayer(l.get<std::string>()) >= 0) {
        node.layer = Layers::NameToLayer(l.get<std::string>());
      } else {
        fail(fmt::format("unknown layer {}", l.dump()));
      }
    }
  } catch (const ParseError&) {
    // Passed on as it is: the handler below would put the object's path in front a second time.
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
      // Rebuilt without "type", which names the component and is not a field of it.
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
      // The reference to the new child stays good during the call, since the recursion adds to
      // that child's own list and not to this one.
      ParseNode(kj, path, false, node.children.back());
    }
  }
}

// Walks what a template builds, nested templates expanded, counting objects on the way.
class IncludeWalk {
 public:
  using Loader = std::function<std::shared_ptr<const Template>(std::string_view)>;
  // The chain starts with the file's own path, so a template that includes itself directly is
  // caught at the first step. The loader is held by reference and must outlive the walk.
  IncludeWalk(std::string_view path, const Loader& load) : load_(load) { chain_.emplace_back(path); }

  // False, with `problem` set, at the first limit crossed.
  bool Walk(const TemplateNode& node) {
    std::shared_ptr<const Template> nested;
    if (!node.templatePath.empty()) {
      // The chain holds just the templates being expanded now. Including B twice side by side is
      // fine, as B is popped in between; B including A while A is open is a cycle.
      if (std::find(chain_.begin(), chain_.end(), node.templatePath) != chain_.end()) {
        problem = fmt::format("includes itself ({} -> {})", Chain(), node.templatePath);
        return false;
      }
      nested = load_(node.templatePath);
      // The chain counts the top file as well. With a limit of 2, the first and second nested
      // levels see sizes 1 and 2 and pass, and the third sees 3 and fails. Build's depth test
      // stops at the same level.
      if (nested && static_cast<int>(chain_.size()) > Template::kMaxIncludeDepth) {
        problem = fmt::format("includes templates more than {} levels deep ({} -> {})", Template::kMaxIncludeDepth,
                              Chain(), node.templatePath);
        return false;
      }
    }
    if (nested) {
      // The nested template's root is this node's object.
      chain_.push_back(node.templatePath);
      const bool ok = Walk(nested->root());
      chain_.pop_back();
      // Counted only when no nested template was loaded; otherwise the nested root has been
      // counted as this object. A template that fails to load still counts one, as Build puts a
      // plain object there.
      if (!ok) return false;
    } else if (++objects_ > Template::kMaxObjects) {
      problem = fmt::format("builds more than {} objects with the templates it includes", Template::kMaxObjects);
      return false;
    }
    // Also reached after a nested template, because the node's own children are added to those the
    // template brings.
    for (const auto& child : node.children) {
      if (!Walk(child)) return false;
    }
    return true;
  }

  std::string problem;

 private:
  std::string Chain() const {
    std::string text;
    for (const auto& p : chain_) text += (text.empty() ? "" : " -> ") + p;
    return text;
  }

  const Loader& load_;
  std::vector<std::string> chain_;
  size_t objects_ = 0;
};

// What one Instantiate has built so far: templates parsed without a load check stop nesting once
// the object budget is spent, instead of building without end.
struct BuildBudget {
  // Refers to the top template's file name, so the budget must not outlive that template.
  const std::string& rootFile;
  size_t built = 0;
  // Keeps the over-budget message to one per build, however many nodes are left out.
  bool reported = false;
};

SceneObject* Build(const TemplateNode& node, Transform* parent, const std::string& fileName, int depth,
                   BuildBudget& budget);

// With `overridesOnly`, the object already has the nested template's values and takes just what
// the including node sets. Tag and layer have no flag of their own: "Untagged" and 0 count as not
// set, so a nested root tagged "Enemy" keeps its tag.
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
      // FindField is not checked for null because ParseNode rejected field names the type does not
      // have.
      tc.type->FindField(it.key())->apply(*c, it.value());
    }
    // Handed over after its fields are set, so any hook that AddComponent runs sees the authored
    // values.
    obj.AddComponent(std::move(c));
  }
}

// Turns a node into an object, then its children into objects below it. `depth` grows only on
// entering a nested template, not with the levels of one file, and `fileName` follows the file
// being read so messages name the right one.
SceneObject* Build(const TemplateNode& node, Transform* parent, const std::string& fileName, int depth,
                   BuildBudget& budget) {
  SceneObject* obj = nullptr;
  ++budget.built;
  if (!node.templatePath.empty()) {
    std::shared_ptr<const Template> nested;
    // Spending the budget stops nested templates from loading but not the plain objects of the
    // current file, so the total can end above the limit.
    const bool withinBudget = budget.built <= Template::kMaxObjects;
    if (depth < Template::kMaxIncludeDepth && withinBudget && ResolverSlot()) {
      nested = ResolverSlot()(node.templatePath);
    }
    if (!nested) {
      if (withinBudget) {
        Log::Error(fmt::format("{}: object '{}': template '{}' could not be loaded", fileName, node.name,
                               node.templatePath));
      } else if (!budget.reported) {
        budget.reported = true;
        Log::Error(fmt::format("{}: builds more than {} objects; nested templates past that are left out",
                               budget.rootFile, Template::kMaxObjects));
      }
      // A bare object stands in, so the node's components and children still have a place and the
      // caller gets an object.
      obj = SceneObject::Create(node.name, parent);
    } else {
      // Without this the object would count twice: the node makes it 1, this returns it to 0, and
      // the nested root makes it 1 again.
      --budget.built;  // the nested root is this node's object
      obj = Build(nested->root(), parent, nested->fileName(), depth + 1, budget);
      // Applied after the nested build, so the including node's values win over the nested root's.
      ApplyNode(node, *obj, true);
    }
  } else {
    obj = SceneObject::Create(node.name, parent);
    ApplyNode(node, *obj, false);
  }
  // Inactive before components arrive, so nothing under it wakes up.
  if (!node.active) obj->SetActive(false);
  AddComponents(node, *obj);
  // The children of an including node come after those the nested template has already added.
  for (const auto& child : node.children) Build(child, &obj->transform(), fileName, depth, budget);
  return obj;
}

}  // namespace

Template::Template() : root_(std::make_unique<TemplateNode>()) {}
// Defined here, where TemplateNode is a complete type, as the unique pointer needs that to delete
// it.
Template::~Template() = default;

// Returns null on failure, with the reason in `error` if the caller passed one; `error` is left
// alone on success. Nested templates are not opened here, so a missing or circular one is not
// noticed until CheckIncludes or a build.
std::shared_ptr<Template> Template::Parse(std::string_view text, std::string fileName, std::string* error) {
  auto fail = [&](const std::string& what) -> std::shared_ptr<Template> {
    if (error) *error = fmt::format("{}: {}", fileName, what);
    return nullptr;
  };
  // Reading the tree below recurses once per level.
  if (JsonNestsDeeperThan(text)) return fail(fmt::format("nested deeper than {} levels", kMaxJsonDepth));
  // The last argument turns exceptions off: bad text gives a discarded value, tested on the next
  // line.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) return fail("not valid JSON");
  auto t = std::make_shared<Template>();
  // Copied, not moved, because `fail` still reads `fileName` if ParseNode throws below.
  t->fileName_ = fileName;
  try {
    ParseNode(j, "", true, *t->root_);
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  return t;
}

// `path` must be spelled as templates spell it when they include this one, since cycles are found
// by comparing the texts.
bool Template::CheckIncludes(std::string_view path,
                             const std::function<std::shared_ptr<const Template>(std::string_view)>& load,
                             std::string* error) const {
  IncludeWalk walk(path, load);
  if (walk.Walk(*root_)) return true;
  if (error) *error = fmt::format("{}: {}", fileName_, walk.problem);
  return false;
}

SceneObject* Template::Instantiate(Transform* parent) const {
  World& world = World::Get();
  // While the world reports that it is building, AddComponent runs no hooks, so no component wakes
  // up in a half-built tree. EndBuild must follow with the finished root.
  world.BeginBuild();
  BuildBudget budget{fileName_};
  SceneObject* root = Build(*root_, parent, fileName_, 0, budget);
  world.EndBuild(*root);
  return root;
}

// The top node stands for the scene and is not built as an object: its name becomes the scene's,
// and its children become the roots. They share one budget, so the object limit applies to the
// scene as a whole.
std::vector<SceneObject*> Template::InstantiateAsScene() const {
  World& world = World::Get();
  world.SetSceneName(root_->name);
  world.BeginBuild();
  std::vector<SceneObject*> roots;
  BuildBudget budget{fileName_};
  for (const auto& child : root_->children) roots.push_back(Build(child, nullptr, fileName_, 0, budget));
  world.EndBuild(roots);
  return roots;
}

// Replaces the resolver for all templates. With an empty one, nodes that name a template become
// bare objects and an error is logged.
void Template::SetResolver(Resolver resolver) { ResolverSlot() = std::move(resolver); }

}  // namespace engine
