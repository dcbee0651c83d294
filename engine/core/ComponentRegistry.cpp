// Component type table.
#include "engine/core/ComponentRegistry.h"

#include <deque>

namespace engine {
namespace {

// Keeps the component types in one table, created on first use and searched linearly by name or by
// C++ type. Entries are only appended, so the references and pointers handed out stay valid while
// more types register.
std::deque<ComponentType>& Types() {
  static std::deque<ComponentType> types;  // deque: entries never move
  return types;
}

}  // namespace

const ComponentField* ComponentType::FindField(std::string_view field) const {
  for (const auto& f : fields) {
    if (f.name == field) return &f;
  }
  return nullptr;
}

ComponentType& ComponentRegistry::Add(std::string name, std::type_index type,
                                      std::function<std::unique_ptr<Component>()> create) {
  for (auto& t : Types()) {
    // A repeated name gets the first entry back; the new type and factory are dropped.
    if (t.name == name) return t;
  }
  Types().push_back(ComponentType{std::move(name), type, std::move(create), {}});
  return Types().back();
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
  for (const auto& t : Types()) {
    if (t.name == name) return &t;
  }
  return nullptr;
}

const ComponentType* ComponentRegistry::FindByTypeId(const std::type_info& type) {
  std::type_index idx(type);
  for (const auto& t : Types()) {
    if (t.type == idx) return &t;
  }
  return nullptr;
}

}  // namespace engine
