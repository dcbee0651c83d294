// Util's helpers for UI controls: sprites, texts, colours and pointer-trigger listeners.
#include <fmt/format.h>

#include "engine/core/Culture.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerTrigger.h"
#include "engine/ui/Text.h"
#include "game/core/Util.h"
#include "game/data/LocalAssetMgr.h"

// Writes sprites, texts and colours to UI controls and passes listeners on to pointer triggers.
// Each helper does nothing for a null control, so the result of a failed child lookup can be
// passed straight in. SetSprite assigns the sprite before asking for the native size, so that the
// size follows the new sprite.
void Util::SetSprite(engine::Image* image, const std::string& spriteName, const std::string& atlasName,
                     bool setNative) {
  if (image == nullptr) return;
  auto sprite = LocalAssetMgr::Instance().Load_UISprite(atlasName, spriteName);
  if (!sprite) engine::Log::Error("Sprite is null " + atlasName + "/" + spriteName);
  image->SetSprite(sprite);
  if (setNative) image->SetNativeSize();
}

void Util::SetText(engine::Text* text, float value) {
  if (text != nullptr) text->SetText(engine::Culture::FormatFloat(value));
}

// 5 March 2024 becomes "2024-3-5".
void Util::SetText(engine::Text* text, const engine::DateTime& date) {
  if (text != nullptr) text->SetText(fmt::format("{0}-{1}-{2}", date.year(), date.month(), date.day()));
}

// A colour is set as a whole, so the current one is read first and only its alpha replaced; the
// value isn't clamped here.
void Util::SetAlpha(engine::Graphic* control, float a) {
  if (control == nullptr) return;
  engine::Color c = control->color();
  c.a = a;
  control->SetColor(c);
}

// The alpha in `color` is ignored, so a faded control stays faded when recoloured.
void Util::SetRGB(engine::Graphic* control, const engine::Color& color) {
  if (control == nullptr) return;
  control->SetColor({color.r, color.g, color.b, control->color().a});
}

void Util::AddListener(engine::PointerTrigger* eventTrigger, engine::PointerEventType eventType,
                       const engine::PointerAction& action) {
  if (eventTrigger != nullptr) eventTrigger->AddListener(eventType, action);
}

// A freshly bound action for the same receiver and method will do; callers needn't keep the one
// they added.
void Util::RemoveListener(engine::PointerTrigger* eventTrigger, engine::PointerEventType eventType,
                          const engine::PointerAction& action) {
  if (eventTrigger != nullptr) eventTrigger->RemoveListener(eventType, action);
}
