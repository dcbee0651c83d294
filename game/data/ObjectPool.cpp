// The object pool: reuse before instantiation, and the template cache.
#include "game/data/ObjectPool.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/data/LocalAssetMgr.h"

// Hands out scene objects by name, reusing waiting ones before instantiating a cached template.
// The Get forms only fill in a missing path or parent and pass on to GetGO; Recycle puts an object
// back in the queue from which TakeWaiting later draws. Init must run first for objects to gather
// under the pool root.
void ObjectPool::Init() { poolTrans = engine::SceneObject::Create("Pool"); }

engine::Transform* ObjectPool::PoolTrans() const {
  engine::SceneObject* root = poolTrans.Get();
  // A root that is gone or about to go counts as none, so nothing is parented to it; callers then
  // pass a null parent on.
  return root != nullptr && !root->isDestroyPending() ? &root->transform() : nullptr;
}

engine::SceneObject* ObjectPool::Get(std::string_view name, bool isResetPos) {
  return GetGO(std::nullopt, name, PoolTrans(), isResetPos);
}

engine::SceneObject* ObjectPool::Get(std::string_view name, engine::Transform* parent, bool isResetPos) {
  return GetGO(std::nullopt, name, parent, isResetPos);
}

engine::SceneObject* ObjectPool::Get(std::string_view path, std::string_view name, bool isResetPos) {
  return GetGO(path, name, PoolTrans(), isResetPos);
}

engine::SceneObject* ObjectPool::Get(std::string_view path, std::string_view name, engine::Transform* parent,
                                     bool isResetPos) {
  return GetGO(path, name, parent, isResetPos);
}

engine::SceneObject* ObjectPool::TakeWaiting(const std::string& key) {
  auto it = poolDic.find(key);
  if (it == poolDic.end()) return nullptr;
  auto& waiting = it->second;
  while (!waiting.empty()) {
    engine::SceneObject* o = waiting.front().Get();
    // Popped before the check, so a lost object also leaves the queue and the loop moves on to the
    // next.
    waiting.pop_front();
    // Pooled objects are never destroyed by the game; one lost to a scene unload is skipped.
    if (o != nullptr && !o->isDestroyPending()) return o;
  }
  return nullptr;
}

engine::SceneObject* ObjectPool::GetGO(std::optional<std::string_view> path, std::string_view name,
                                       engine::Transform* parent, bool isResetPos) {
  const std::string text(name);
  std::string key = text + std::string(CloneSuffix);
  engine::SceneObject* o = TakeWaiting(key);
  if (o != nullptr) {
    o->transform().SetParent(parent, true);
  } else {
    // Looked up by the bare name, without the path, so two templates in different folders need
    // different names.
    auto cached = GODic.find(text);
    std::shared_ptr<const engine::Template> prefab;
    if (cached != GODic.end()) {
      prefab = cached->second;
    } else {
      prefab = LocalAssetMgr::Instance().Load_Prefab(path ? std::string(*path) + "/" + text : text);
      // A miss is not cached, so the next request tries the load again.
      if (!prefab) return nullptr;
      GODic.emplace(text, prefab);
    }
    o = prefab->Instantiate(parent);
  }
  // Recycle files by this name, so it must equal the key searched above: "Smoke" is stored and
  // found as "Smoke(Clone)". Renaming an object while in use would file it elsewhere.
  o->SetName(std::move(key));
  if (isResetPos) {
    o->transform().SetLocalPosition(glm::vec3(0.0f));
    o->transform().SetLocalEulerAngles(glm::vec3(0.0f));
  }
  // Comes after parenting and the reset, so a reused object, hidden by Recycle, appears already in
  // place.
  o->SetActive(true);
  return o;
}

engine::SceneObject* ObjectPool::Recycle(engine::SceneObject* o, bool isResetParent) {
  if (o == nullptr) return nullptr;
  poolDic[o->name()].push_back(o);
  if (isResetParent) o->transform().SetParent(PoolTrans(), true);
  o->SetActive(false);
  return o;
}
