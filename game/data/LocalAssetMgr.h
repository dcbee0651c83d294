// The one place that knows the resource folders: every load of a table, template, sprite, sound or asset.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "game/core/Singleton.h"

namespace engine {
class Template;
struct TextAsset;
struct ImageData;
struct AudioClip;
}  // namespace engine

class LocalAssetMgr : public Singleton<LocalAssetMgr> {
 public:
  static constexpr std::string_view basic_ui = "ui/";
  static constexpr std::string_view basic_refdata = "refdata/";
  static constexpr std::string_view basic_music = "Sound/";

  using RefDataCallback = std::function<void(const engine::TextAsset*)>;

  // Every load is synchronous; a miss logs the loader's error and returns nothing.
  // The table text is handed to `callback` at once, or nothing when it is missing.
  void Load_RefData(const std::string& name, const RefDataCallback& callback) const;
  std::shared_ptr<const engine::Template> Load_UI(const std::string& name) const;
  std::shared_ptr<const engine::Template> Load_Prefab(const std::string& name) const;
  std::shared_ptr<const engine::Template> Load_UIPrefab(const std::string& name) const;
  std::shared_ptr<const engine::ImageData> Load_UISprite(const std::string& pack, const std::string& name) const;
  std::shared_ptr<const engine::AudioClip> Load_Music(const std::string& name) const;
  std::shared_ptr<const engine::Template> Load_Avatar(const std::string& name) const;
  std::shared_ptr<const engine::Template> Load_Anim(const std::string& name) const;
  // A resource of type T (nlohmann::json for materials, or a template, text, sprite or clip) at path/name.
  template <class T>
  std::shared_ptr<const T> Load_Asset(const std::string& path, const std::string& name) const;
  // Replaces the current scene with "Scenes/" + name; objects kept alive across loads stay.
  void Load_Scene(const std::string& name) const;

 private:
  friend class Singleton<LocalAssetMgr>;
  LocalAssetMgr() = default;
};

extern template std::shared_ptr<const nlohmann::json> LocalAssetMgr::Load_Asset<nlohmann::json>(
    const std::string&, const std::string&) const;
extern template std::shared_ptr<const engine::Template> LocalAssetMgr::Load_Asset<engine::Template>(
    const std::string&, const std::string&) const;
extern template std::shared_ptr<const engine::TextAsset> LocalAssetMgr::Load_Asset<engine::TextAsset>(
    const std::string&, const std::string&) const;
extern template std::shared_ptr<const engine::ImageData> LocalAssetMgr::Load_Asset<engine::ImageData>(
    const std::string&, const std::string&) const;
extern template std::shared_ptr<const engine::AudioClip> LocalAssetMgr::Load_Asset<engine::AudioClip>(
    const std::string&, const std::string&) const;
