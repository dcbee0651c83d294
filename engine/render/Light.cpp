// The list of live lights.
#include "engine/render/Light.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<Light*>& Enabled() {
  // Never destroyed: objects still alive when the program exits leave the list in their destructors.
  static auto* lights = new std::vector<Light*>();
  return *lights;
}

void Forget(Light* l) {
  auto& list = Enabled();
  list.erase(std::remove(list.begin(), list.end(), l), list.end());
}

}  // namespace

Light::~Light() { Forget(this); }

void Light::OnEnable() {
  if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}

void Light::OnDisable() { Forget(this); }

Light* Light::main() { return Enabled().empty() ? nullptr : Enabled().front(); }

}  // namespace engine
