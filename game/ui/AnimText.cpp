// The counting text.
#include "game/ui/AnimText.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Time.h"
#include "game/core/ToolMgr.h"

void AnimText::SetTarget(int32_t value) {
  // Widened to 64 bits first, as two int32 values far apart would overflow the subtraction. With
  // the limit at 3, going from 10 to 13 jumps and from 10 to 14 counts.
  const int64_t d = std::llabs(static_cast<int64_t>(curValue) - value);
  if (d > skipNumLimit && !skipAnim) {
    curAnimTime = 0.0f;
    targetValue = value;
    // A count interrupted halfway goes on from the number on screen: at 60 on the way to 100, a
    // new target of 200 runs from 60 to 200.
    lastValue = curValue;
    return;
  }
  skipAnim = false;
  // A full timer marks the count as finished, so Update leaves the jumped value alone.
  curAnimTime = animTime;
  targetValue = curValue = lastValue = value;
  Texthandle();
}

void AnimText::Update() {
  if (curAnimTime >= animTime) return;
  curAnimTime += engine::Time::deltaTime();
  const float t = animTime > 0.0f ? curAnimTime / animTime : 1.0f;
  curValue = ToolMgr::Lerp(lastValue, targetValue, t);
  // The last frame usually runs past animTime, taking t above 1; writing the target itself ends
  // the count on the exact number.
  if (curAnimTime >= animTime) curValue = targetValue;
  Texthandle();
}

void AnimText::OnDisable() {
  engine::Text::OnDisable();
  skipAnim = true;
}

void AnimText::Texthandle() { SetText(headStr + std::to_string(curValue)); }

void AnimText::Register() {
  engine::RegisterComponent<AnimText>("AnimText")
      .Field("headStr", &AnimText::headStr)
      .Field("animTime", &AnimText::animTime)
      .Field("skipNumLimit", &AnimText::skipNumLimit)
      .Custom("color", [](AnimText& t, const nlohmann::json& j) {
        // Colour and the entries below belong to the base text and go through its setters, so they
        // are read by hand.
        engine::Color c;
        engine::JsonRead(j, c);
        t.SetColor(c);
      })
      .Custom("raycastTarget", [](AnimText& t, const nlohmann::json& j) { t.SetRaycastTarget(j.get<bool>()); })
      .Custom("fontSize", [](AnimText& t, const nlohmann::json& j) { t.SetFontSize(j.get<int>()); })
      .Custom("alignment", [](AnimText& t, const nlohmann::json& j) {
        static const std::vector<std::pair<std::string, engine::TextAnchor>> kAnchors = {
            {"UpperLeft", engine::TextAnchor::UpperLeft},     {"UpperCenter", engine::TextAnchor::UpperCenter},
            {"UpperRight", engine::TextAnchor::UpperRight},   {"MiddleLeft", engine::TextAnchor::MiddleLeft},
            {"MiddleCenter", engine::TextAnchor::MiddleCenter}, {"MiddleRight", engine::TextAnchor::MiddleRight},
            {"LowerLeft", engine::TextAnchor::LowerLeft},     {"LowerCenter", engine::TextAnchor::LowerCenter},
            {"LowerRight", engine::TextAnchor::LowerRight}};
        t.SetAlignment(engine::JsonReadEnum(j, kAnchors));
      })
      .Custom("text", [](AnimText& t, const nlohmann::json& j) { t.SetText(j.get<std::string>()); });
}
