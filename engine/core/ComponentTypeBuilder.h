// Registering a component type and its authored fields: Register<Light>("Light").Field("intensity", &Light::intensity).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/JsonRead.h"

namespace engine {

// Adds authored fields to one registry entry. Field and Enum wrap a member pointer in a setter and
// pass it to Custom, which stores it; each returns the builder, so calls chain. The entry is held
// by reference and must outlive the builder.
template <class T>
class ComponentTypeBuilder {
 public:
  explicit ComponentTypeBuilder(ComponentType& type) : type_(type) {}

  template <class M>
  ComponentTypeBuilder& Field(std::string name, M T::*member) {
    return Custom(std::move(name), [member](T& c, const nlohmann::json& j) { JsonRead(j, c.*member); });
  }

  template <class E>
  ComponentTypeBuilder& Enum(std::string name, E T::*member, std::vector<std::pair<std::string, E>> names) {
    return Custom(std::move(name), [member, names = std::move(names)](T& c, const nlohmann::json& j) {
      c.*member = JsonReadEnum(j, names);
    });
  }

  ComponentTypeBuilder& Custom(std::string name, std::function<void(T&, const nlohmann::json&)> apply) {
    // The first setter for a name wins, so registering a type again adds no duplicate fields.
    for (auto& f : type_.fields) {
      if (f.name == name) return *this;
    }
    type_.fields.push_back({std::move(name), [apply = std::move(apply)](Component& c, const nlohmann::json& j) {
                              // The cast is unchecked: the setter may only be given a component
                              // that really is a T.
                              apply(static_cast<T&>(c), j);
                            }});
    return *this;
  }

 private:
  ComponentType& type_;
};

template <class T>
ComponentTypeBuilder<T> RegisterComponent(std::string name) {
  // The factory uses MakeComponent, so created components carry T's own hook bits instead of
  // kAllHooks.
  ComponentType& type = ComponentRegistry::Add(std::move(name), typeid(T), [] { return MakeComponent<T>(); });
  return ComponentTypeBuilder<T>(type);
}

}  // namespace engine
