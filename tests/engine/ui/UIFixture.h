// Shared pieces of the UI tests: a headless screen with the event system installed, and element builders.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIMesh.h"
#include "engine/ui/UIRect.h"

namespace ui_test {

// A pixel rectangle: bottom-left and top-right.
struct PixelBox {
  glm::vec2 min, max;
};

class UITest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Get().Reset();
    engine::RegisterUIComponents();
    engine::Engine::Get().SetPlatform(&platform_);
    engine::Engine::Get().SetPointerRouter(&events_);
  }
  void TearDown() override {
    engine::Engine::Get().Reset();
    engine::Engine::Get().SetPlatform(nullptr);
    engine::Engine::Get().SetPointerRouter(nullptr);
  }

  void SetScreen(int w, int h) {
    platform_.SetScreenSize({w, h});
    engine::Screen::SetSize(w, h);
  }
  static void Frame() { engine::Engine::Get().RunFrame(); }

  static engine::Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    auto* o = engine::SceneObject::Create(name);
    auto* canvas = o->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    return canvas;
  }

  // An element under `parent` with its rectangle set; no graphic.
  static engine::UIRect* MakeRect(engine::Transform& parent, const std::string& name, glm::vec2 anchorMin,
                                  glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position, glm::vec2 sizeDelta) {
    auto* o = engine::SceneObject::Create(name, &parent);
    auto* rect = o->AddComponent<engine::UIRect>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(sizeDelta);
    rect->SetAnchoredPosition(position);
    return rect;
  }
  // A plain coloured image centred on `centre` (canvas units from the canvas centre).
  static engine::Image* MakeImage(engine::Transform& parent, const std::string& name, glm::vec2 centre, glm::vec2 size,
                                  engine::Color color = engine::Color::White()) {
    engine::UIRect* rect = MakeRect(parent, name, glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), centre, size);
    auto* image = rect->gameObject().AddComponent<engine::Image>();
    image->SetColor(color);
    return image;
  }

  static PixelBox Box(const engine::UIRect& rect) {
    glm::vec3 c[4];
    rect.GetWorldCorners(c);
    return {glm::vec2(c[0]), glm::vec2(c[2])};
  }
  static PixelBox Box(const engine::Component& onElement) {
    return Box(*onElement.gameObject().GetComponent<engine::UIRect>());
  }
  static glm::vec2 Centre(const engine::Component& onElement) {
    const PixelBox b = Box(onElement);
    return (b.min + b.max) * 0.5f;
  }

  // Touches delivered at the start of the next frame, one frame each.
  void Tap(glm::vec2 at) {
    platform_.PointerDown(at);
    Frame();
    platform_.PointerUp(at);
    Frame();
  }

  engine::HeadlessPlatform platform_{{1080, 1920}};
  engine::UIEventSystem events_;
};

}  // namespace ui_test
