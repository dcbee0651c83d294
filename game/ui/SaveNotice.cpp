// The notice that progress cannot be saved.
#include "game/ui/SaveNotice.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/store/FolderSync.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Text.h"
#include "game/core/Util.h"

// Shows one line of text when saving has stopped, then fades it out. Bind hides the line; Update
// can then be called repeatedly and does nothing until a reason turns up, after which shown_
// blocks it for good.
void SaveNotice::Bind(engine::Text* text) {
  text_ = text;
  if (text_ != nullptr) text_->gameObject().SetActive(false);
}

std::string SaveNotice::Line(std::string_view reason) {
  return "Progress cannot be saved: " + std::string(reason);
}

void SaveNotice::Update() {
  if (shown_ || text_ == nullptr) return;
  const std::string& unsaved = engine::Prefs::Get().unsavedReason();
  // The preferences' own reason wins; the folder sync's is used only when that one is empty.
  const std::string& reason = unsaved.empty() ? engine::FolderSync::unkeptReason() : unsaved;
  if (reason.empty()) return;
  shown_ = true;
  text_->SetText(Line(reason));
  engine::SceneObject& go = text_->gameObject();
  go.SetActive(true);
  Util::SetAlpha(text_, 1.0f);
  engine::Text* text = text_;
  engine::Ref<engine::SceneObject> goRef(&go);
  // Tripling and capping makes the hold: alpha stays 1 until v reaches 1/3 at 4 s, and is 0.5 at 5
  // s.
  fade_ = engine::Tween::Float(&go, 1.0f, 0.0f, kShowTime, [text](float v) { Util::SetAlpha(text, std::min(1.0f, v * 3.0f)); })
              .SetEase(engine::Ease::Linear)
              .OnComplete([goRef] {
                if (engine::SceneObject* o = goRef.Get()) o->SetActive(false);
              });
}
