// The item in use on the firefighter.
#include "game/meta/PlayerLook.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Send.h"
#include "game/core/Subscription.h"
#include "game/gameplay/PlayerMgr.h"
#include "game/meta/ItemLook.h"
#include "game/meta/ShopMgr.h"

namespace {

constexpr const char* kCoatParts[] = {"Body/Coat", "Body/ArmL/Sleeve", "Body/ArmR/Sleeve"};
constexpr const char* kHelmetParts[] = {"Body/Head/Helmet", "Body/Head/Brim", "Body/Head/Crest"};
constexpr const char* kTrimParts[] = {"Body/StripeA", "Body/StripeB", "Body/ArmL/Cuff", "Body/ArmR/Cuff"};
// One tank or a pair, as the figure has them.
constexpr const char* kTankParts[] = {"Body/Tank", "Body/TankL", "Body/TankR"};
constexpr const char* kHosePart = "Body/ArmR/Hose";
constexpr const char* kPantsParts[] = {"LegL/Pant", "LegR/Pant"};
constexpr const char* kStandardPants = "Materials/World/Pants";
// The sparkle a polished look gives off, a hidden effect under the figure.
constexpr const char* kGlint = "Glint";

// Gives one part, found by its path under the figure, a new material. If the material fails to
// load, the part keeps the one it wears.
void Dress(engine::Transform& character, const char* part, const char* materialPath) {
  engine::Transform* t = character.Find(part);
  engine::MeshRenderer* renderer = t ? t->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
  if (renderer == nullptr) return;
  std::shared_ptr<engine::Material> material = engine::Material::Load(materialPath);
  if (!material) {
    engine::Log::Error(std::string("Failed Load_Asset from ") + materialPath);
    return;
  }
  renderer->SetSharedMaterial(std::move(material));
}

}  // namespace

// Looks the part up by its scene object and drops entries whose object is gone on the way. On a
// first sight the current scale is recorded as the authored one, so this must run before anything
// resizes the part.
glm::vec3 PlayerLook::AuthoredScale(engine::Transform& part) {
  engine::SceneObject* go = &part.gameObject();
  for (auto it = authored_.begin(); it != authored_.end();) {
    engine::SceneObject* known = it->first.Get();
    if (known == go) return it->second;
    // Parts of a figure that is gone are forgotten.
    it = known == nullptr ? authored_.erase(it) : it + 1;
  }
  authored_.emplace_back(go, part.localScale());
  return part.localScale();
}

// Needs the shop's item in use and the player's figure in place beforehand. Without a figure
// nothing is dressed, yet the item still counts as applied.
void PlayerLook::Init() {
  Apply(PlayerMgr::Instance().trCharacter.Get(), ItemLook::Of(ShopMgr::Instance().UseItemId()));
  applied_ = ShopMgr::Instance().UseItemId();
  messages_.Add(SendType::UseItemChange, BroadcastCallBack::Bind(this, &PlayerLook::OnUseItemChange));
}

// Only the subscription ends; the recorded tank sizes stay, so a later Init on the same figure
// still scales from them.
void PlayerLook::Clear() { messages_.Clear(); }

void PlayerLook::OnUseItemChange(const MsgArgs& arguments) {
  // Keeps the id as sent, even when it has no look of its own and the standard one is worn.
  applied_ = MsgArg<int32_t>(arguments, 0);
  Apply(PlayerMgr::Instance().trCharacter.Get(), ItemLook::Of(applied_));
}

void PlayerLook::Apply(engine::Transform* character, const ItemLook& look) {
  if (character == nullptr) return;
  for (const char* part : kCoatParts) Dress(*character, part, look.coat);
  for (const char* part : kHelmetParts) Dress(*character, part, look.helmet);
  for (const char* part : kTrimParts) Dress(*character, part, look.trim);
  for (const char* part : kTankParts) Dress(*character, part, look.tank);
  Dress(*character, kHosePart, look.hose);
  // A look without trousers must still set the standard material, or the Golden look's trousers
  // would stay on after a change.
  for (const char* part : kPantsParts) Dress(*character, part, look.pants ? look.pants : kStandardPants);
  // Set for both values, so changing to a plain look also switches the sparkle off.
  if (engine::Transform* glint = character->Find(kGlint)) glint->gameObject().SetActive(look.shine);
  for (const char* part : kTankParts) {
    engine::Transform* tank = character->Find(part);
    if (tank == nullptr) continue;
    // Each tank's authored size is kept on first sight, so one look's variant never compounds another's.
    const glm::vec3 base = AuthoredScale(*tank);
    // Only the width and depth grow; the height stays. With an authored scale of 1, Fog Nozzle
    // gives 1.3 and Twin Tip after it 1.45, not 1.885.
    tank->SetLocalScale(glm::vec3(base.x * look.tankScale, base.y, base.z * look.tankScale));
  }
}
