// The table of component types that templates may name, with their authored fields.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Component;

struct ComponentField {
  std::string name;
  // Applies an authored value; throws std::exception with a readable text when it does not fit.
  std::function<void(Component&, const nlohmann::json&)> apply;
};

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::vector<ComponentField> fields;

  const ComponentField* FindField(std::string_view field) const;
};

class ComponentRegistry {
 public:
  // Registers (or returns the existing entry for) a type; see ComponentTypeBuilder.h for fields.
  static ComponentType& Add(std::string name, std::type_index type, std::function<std::unique_ptr<Component>()> create);
  static const ComponentType* Find(std::string_view name);
  static const ComponentType* FindByTypeId(const std::type_info& type);
};

}  // namespace engine
