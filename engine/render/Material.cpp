// Material resources: reading the JSON fields and the per-path cache.
#include "engine/render/Material.h"

#include <map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/GeneratedMark.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

// Keyed by root and path, so pointing the resources somewhere else never serves an old material.
std::map<std::string, std::shared_ptr<Material>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<Material>, std::less<>> cache;
  return cache;
}

uint64_t g_cacheGeneration = 0;

const std::vector<std::pair<std::string, Shading>> kShadingNames = {
    {"toon", Shading::Toon}, {"flat", Shading::Flat}, {"unlit", Shading::Unlit}};

}  // namespace

std::shared_ptr<Material> Material::Create(const Color& color, Shading shading, bool transparent) {
  auto m = std::make_shared<Material>();
  m->color_ = color;
  m->shading_ = shading;
  m->transparent_ = transparent;
  return m;
}

std::shared_ptr<Material> Material::FromJson(const nlohmann::json& j, std::string_view fileName, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = fmt::format("{}: {}", fileName, what);
    return nullptr;
  };
  if (!j.is_object()) return fail("a material is a JSON object");
  auto m = std::make_shared<Material>();
  std::string texturePath;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    try {
      if (key == "color") {
        JsonRead(it.value(), m->color_);
      } else if (key == "texture") {
        JsonRead(it.value(), texturePath);
      } else if (key == "transparent") {
        JsonRead(it.value(), m->transparent_);
      } else if (key == "shading") {
        m->shading_ = JsonReadEnum(it.value(), kShadingNames);
      } else if (key == kGeneratedMark) {
        std::string program;
        JsonRead(it.value(), program);
      } else {
        return fail(fmt::format("unknown field '{}'", key));
      }
    } catch (const std::exception& e) {
      return fail(fmt::format("field '{}': {}", key, e.what()));
    }
  }
  if (!texturePath.empty()) {
    m->texture_ = Resources::LoadImage(texturePath);
    if (!m->texture_) {
      // The colour alone still draws something sensible; the log says what is missing.
      Log::Error(fmt::format("{}: texture '{}' could not be loaded", fileName, texturePath));
    }
  }
  return m;
}

std::shared_ptr<Material> Material::Load(std::string_view path) {
  std::string key = Resources::root().string() + '\n' + std::string(path);
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto file = Resources::FindFile(path, {".json"});
  if (!file) return nullptr;
  // Malformed JSON is logged by the resource layer with the file's name. A broken file is
  // remembered as broken, so it is reported once and not on every object that names it.
  auto json = Resources::LoadJson(path);
  std::shared_ptr<Material> m;
  std::string error;
  if (json) m = FromJson(*json, file->string(), &error);
  if (!m && json) Log::Error(error);
  if (m) m->name_ = std::string(path);
  cache.emplace(std::move(key), m);
  return m;
}

void Material::ClearCache() {
  Cache().clear();
  ++g_cacheGeneration;
}

uint64_t Material::cacheGeneration() { return g_cacheGeneration; }

}  // namespace engine
