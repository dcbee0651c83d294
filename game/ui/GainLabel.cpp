// The rising "+N" of a gain.
#include "game/ui/GainLabel.h"

#include <algorithm>

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/core/Util.h"
#include "game/data/ObjectPool.h"

// Show takes a pooled label, puts it last among its siblings and passes it to Rise, which sets the
// text and starts one tween that drives scale, height and alpha. When that tween completes, the
// object goes back to the pool. Rise reaches the texts only through the list gathered here, so
// this must run first.
void GainLabel::Awake() { texts_ = gameObject().GetComponentsInChildren<engine::Text>(true); }

void GainLabel::Rise(const std::string& text, const glm::vec3& at) {
  text_ = text;
  for (engine::Text* t : texts_) {
    t->SetText(text);
    Util::SetAlpha(t, 1.0f);
  }
  engine::Transform& tr = transform();
  tr.SetPosition({at.x, at.y, tr.position().z});
  // kRise is in canvas units but the position set below is in world space, so the parent's scale
  // converts it: at scale 2 the label climbs 340.
  const float lift = kRise * (tr.parent() != nullptr ? tr.parent()->lossyScale().x : 1.0f);
  const glm::vec3 start = tr.position();
  // A label raised again mid-flight must drop its old tween, or both would move it and the earlier
  // one would recycle it too soon.
  tween_.Kill(false);
  engine::Ref<GainLabel> self(this);
  tween_ = engine::Tween::Float(&gameObject(), 0.0f, 1.0f, kTime,
                                [self, start, lift](float t) {
                                  GainLabel* g = self.Get();
                                  if (g == nullptr) return;
                                  // Pops in bigger, settles, drifts up slowing, and fades over its last 40 %.
                                  const float pop = t < 0.12f ? 0.7f + 0.5f * (t / 0.12f)
                                                              : 1.2f - 0.2f * std::min(1.0f, (t - 0.12f) / 0.13f);
                                  // Scale runs from 0.7 at t = 0 to 1.2 at 0.12, then back to 1.0
                                  // by 0.25.
                                  g->transform().SetLocalScale(glm::vec3(pop));
                                  const float rise = 1.0f - (1.0f - t) * (1.0f - t);
                                  // Measured from the fixed start, so steps never accumulate;
                                  // halfway through, rise is already 0.75.
                                  g->transform().SetPosition(start + glm::vec3(0.0f, lift * rise, 0.0f));
                                  const float alpha = t < 0.6f ? 1.0f : 1.0f - (t - 0.6f) / 0.4f;
                                  for (engine::Text* text : g->texts_) Util::SetAlpha(text, alpha);
                                })
               .SetEase(engine::Ease::Linear)
               .OnComplete([self] {
                 if (GainLabel* g = self.Get()) ObjectPool::Instance().Recycle(&g->gameObject(), false);
               });
}

GainLabel* GainLabel::Show(engine::Transform& parent, const glm::vec3& at, int32_t gold) {
  engine::SceneObject* go = ObjectPool::Instance().Get("GainLabel", &parent, false);
  if (go == nullptr) return nullptr;  // the pool has logged the missing template
  auto* label = go->GetComponent<GainLabel>();
  if (label == nullptr) {
    engine::Log::Error("The \"GainLabel\" template has no GainLabel");
    ObjectPool::Instance().Recycle(go, true);
    return nullptr;
  }
  go->transform().SetAsLastSibling();
  label->Rise("+" + std::to_string(gold), at);
  return label;
}

void GainLabel::Register() { engine::RegisterComponent<GainLabel>("GainLabel"); }
