// Scene objects made from templates once and reused: first in, first out, keyed by their "(Clone)" name.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "game/core/Singleton.h"

namespace engine {
class SceneObject;
class Template;
class Transform;
}  // namespace engine

class ObjectPool : public Singleton<ObjectPool> {
 public:
  // Waiting (inactive) objects by pooled name: template name + "(Clone)".
  std::map<std::string, std::deque<engine::Ref<engine::SceneObject>>, std::less<>> poolDic;
  // Templates by name; once cached, a name ignores any later path.
  std::map<std::string, std::shared_ptr<const engine::Template>, std::less<>> GODic;
  // The pool root "Pool".
  engine::Ref<engine::SceneObject> poolTrans;

  static constexpr std::string_view CloneSuffix = "(Clone)";

  // Creates the pool root "Pool" in the current scene.
  void Init();

  // Every form returns the live object, or null when its template is missing (the loader has logged
  // why; the caller goes on without the object).
  engine::SceneObject* Get(std::string_view name, bool isResetPos = false);
  engine::SceneObject* Get(std::string_view name, engine::Transform* parent, bool isResetPos);
  engine::SceneObject* Get(std::string_view path, std::string_view name, bool isResetPos);
  engine::SceneObject* Get(std::string_view path, std::string_view name, engine::Transform* parent, bool isResetPos);
  // A waiting object re-parented keeping its world place, or a new one from the template (path + "/" + name
  // under "Prefab/", or name alone without a path); then named, optionally reset, and shown.
  engine::SceneObject* GetGO(std::optional<std::string_view> path, std::string_view name, engine::Transform* parent,
                             bool isResetPos);

  // Files `o` under its name, optionally back under the pool root (keeping its world place), and hides it.
  engine::SceneObject* Recycle(engine::SceneObject* o, bool isResetParent);

  engine::Transform* PoolTrans() const;
  engine::Transform* GetTrans() const { return PoolTrans(); }

 private:
  friend class Singleton<ObjectPool>;
  ObjectPool() = default;

  engine::SceneObject* TakeWaiting(const std::string& key);
};
