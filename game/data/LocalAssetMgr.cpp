// Resource paths of the game and the texts logged when one is missing.
#include "game/data/LocalAssetMgr.h"

#include <type_traits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneLoader.h"

namespace {

// Turns short resource names into folder paths, loads them through the engine's loaders and logs
// the full path on a miss. The template loads all go through this helper and differ only in the
// path and the error prefix they pass; the prefix must end in a space, because the path is
// appended directly. A null result is still returned after logging, so callers have to test it.
std::shared_ptr<const engine::Template> TemplateOrLog(const std::string& path, std::string_view failure) {
  auto t = engine::Resources::LoadTemplate(path);
  if (!t) engine::Log::Error(std::string(failure) + path);
  return t;
}

}  // namespace

// The name is a table name as D2TableMgr::TableNameOf makes it: a record class RefHero gives
// "hero", read from "refdata/hero".
void LocalAssetMgr::Load_RefData(const std::string& name, const RefDataCallback& callback) const {
  const std::string path = std::string(basic_refdata) + name;
  auto text = engine::Resources::LoadText(path);
  if (!text) engine::Log::Error("Failed Load_RefData from " + path);
  // The callback runs even on a miss, with null, which the table loader reads as an empty table.
  // The raw pointer is lent by the local `text`, so a callback that needs the content later must
  // copy it before returning. The test is needed because calling an empty std::function throws.
  if (callback) callback(text.get());
}

// Window templates carry a "Win_" prefix that callers leave out: "Shop" loads "ui/Win_Shop".
std::shared_ptr<const engine::Template> LocalAssetMgr::Load_UI(const std::string& name) const {
  return TemplateOrLog(std::string(basic_ui) + "Win_" + name, "Failed UIPrb_Local from ");
}

// The name may contain subfolders: ObjectPool passes "Particles/Smoke", which becomes
// "Prefab/Particles/Smoke".
std::shared_ptr<const engine::Template> LocalAssetMgr::Load_Prefab(const std::string& name) const {
  return TemplateOrLog("Prefab/" + name, "Failed Load_Prefab from ");
}

// Unlike Load_UI this adds no "Win_": "Item" loads "ui/Prefab/Item".
std::shared_ptr<const engine::Template> LocalAssetMgr::Load_UIPrefab(const std::string& name) const {
  return TemplateOrLog(std::string(basic_ui) + "Prefab/" + name, "Failed Load_UIPrefab from ");
}

std::shared_ptr<const engine::ImageData> LocalAssetMgr::Load_UISprite(const std::string& pack,
                                                                      const std::string& name) const {
  // The pack is a folder under "Atlas/": pack "Common" and name "gold" give "Atlas/Common/gold".
  const std::string path = fmt::format("Atlas/{0}/{1}", pack, name);
  auto sprite = engine::Resources::LoadImage(path);
  if (!sprite) engine::Log::Error("Load_UISprite: sprite = " + path + ", failed!");
  return sprite;
}

std::shared_ptr<const engine::AudioClip> LocalAssetMgr::Load_Music(const std::string& name) const {
  const std::string path = std::string(basic_music) + name;
  auto clip = engine::AudioLoader::Load(path);
  if (!clip) engine::Log::Error("Failed Load_Music from " + path);
  return clip;
}

// Shares the "Atlas/" root with the sprites but loads a template, not an image.
std::shared_ptr<const engine::Template> LocalAssetMgr::Load_Avatar(const std::string& name) const {
  return TemplateOrLog("Atlas/Avatar/" + name, "Failed Load_Avatar from ");
}

std::shared_ptr<const engine::Template> LocalAssetMgr::Load_Anim(const std::string& name) const {
  return TemplateOrLog("Atlas/Anim/" + name, "Failed Load_Anim from ");
}

template <class T>
std::shared_ptr<const T> LocalAssetMgr::Load_Asset(const std::string& path, const std::string& name) const {
  const std::string full = path + "/" + name;
  std::shared_ptr<const T> asset;
  // The branch is picked at compile time, so each instantiation contains only the loader whose
  // result fits `asset`; with a plain if, the other assignments would not compile.
  if constexpr (std::is_same_v<T, nlohmann::json>) {
    asset = engine::Resources::LoadJson(full);
  } else if constexpr (std::is_same_v<T, engine::Template>) {
    asset = engine::Resources::LoadTemplate(full);
  } else if constexpr (std::is_same_v<T, engine::TextAsset>) {
    asset = engine::Resources::LoadText(full);
  } else if constexpr (std::is_same_v<T, engine::ImageData>) {
    asset = engine::Resources::LoadImage(full);
  } else if constexpr (std::is_same_v<T, engine::AudioClip>) {
    asset = engine::AudioLoader::Load(full);
  }
  if (!asset) engine::Log::Error("Failed Load_Asset from " + full);
  return asset;
}

// The template's body is visible only in this source file, so callers link against these
// instantiations. Another resource type needs its own branch above and its own line here.
template std::shared_ptr<const nlohmann::json> LocalAssetMgr::Load_Asset<nlohmann::json>(const std::string&,
                                                                                         const std::string&) const;
template std::shared_ptr<const engine::Template> LocalAssetMgr::Load_Asset<engine::Template>(
    const std::string&, const std::string&) const;
template std::shared_ptr<const engine::TextAsset> LocalAssetMgr::Load_Asset<engine::TextAsset>(
    const std::string&, const std::string&) const;
template std::shared_ptr<const engine::ImageData> LocalAssetMgr::Load_Asset<engine::ImageData>(
    const std::string&, const std::string&) const;
template std::shared_ptr<const engine::AudioClip> LocalAssetMgr::Load_Asset<engine::AudioClip>(
    const std::string&, const std::string&) const;

// Nothing is returned, so a caller cannot learn from this call whether the scene was found.
void LocalAssetMgr::Load_Scene(const std::string& name) const {
  engine::Log::Warning("Load_Scene : " + name);
  // SceneLoader logs a missing scene itself and leaves the current one in place.
  engine::SceneLoader::Load("Scenes/" + name);
}
