// A text that counts its number toward a new value instead of jumping to it: "headStr" + the number.
#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/Text.h"

class AnimText : public engine::Text {
 public:
  std::string headStr;
  float animTime = 0.5f;
  float curAnimTime = 0.0f;
  int32_t targetValue = 0;
  int32_t curValue = 0;
  int32_t lastValue = 0;
  // The next SetTarget jumps (set at creation and whenever the text is hidden).
  bool skipAnim = true;
  // Changes of at most this size always jump.
  int32_t skipNumLimit = 3;

  void SetHeadStr(std::string value) { headStr = std::move(value); }
  void SetAnimTime(float value) { animTime = value; }
  // Counts from the value shown now toward `value`, or jumps there (skip set, or a small change).
  void SetTarget(int32_t value);
  bool counting() const { return curAnimTime < animTime; }
  void Update() override;
  void OnDisable() override;
  // Writes headStr followed by the decimal curValue.
  void Texthandle();

  static void Register();
};
