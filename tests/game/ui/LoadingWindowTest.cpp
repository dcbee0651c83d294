// The loading screen as the player sees it: the start scene drawn offscreen, its bar following the load.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneLoader.h"
#include "engine/ui/Image.h"
#include "game/GameComponents.h"
#include "game/core/GameStateMgr.h"
#include "game/core/Send.h"
#include "game/core/Util.h"
#include "game/ui/LoadingWindow.h"
#include "helpers/GlDriverLeaks.h"

namespace {

// Colour channels from 0 to 255, widened to int for plain comparisons; alpha is dropped.
struct Rgb {
  int r, g, b;
};

// Takes y from the bottom while the rows are stored from the top: in a 480 high frame y 75 reads
// row 404. Each pixel is four bytes, and x and y must lie inside the image, as nothing checks
// them.
Rgb At(const engine::ImageData& img, int x, int y) {
  const uint8_t* p = &img.rgba[(size_t(img.height - 1 - y) * size_t(img.width) + size_t(x)) * 4];
  return {p[0], p[1], p[2]};
}

class LoadingWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Get().Reset();
    platform_ = engine::SdlPlatform::CreateOffscreen({270, 480});
    // gtest runs TearDown even after a skip, so it has to cope with renderer_ and platform_ being
    // null.
    if (!platform_) GTEST_SKIP() << "no GL context can be created on this machine (SDL offscreen driver)";
    renderer_ = engine::Renderer::Create();
    ASSERT_TRUE(renderer_);
    engine::Engine::Get().SetPlatform(platform_.get());
    engine::Resources::SetRoot(BRIGADE_ASSETS_DIR);
    // Registered before the load so that the scene's game components can be created by name.
    RegisterGameComponents();
    ASSERT_TRUE(engine::SceneLoader::Load("Scenes/Start"));
    engine::Engine::Get().RunFrame(1.0f / 60.0f);  // start-up passes the loading state on its way to play
    GameStateMgr::Instance().SwitchState(GameState::Loading);
    engine::Engine::Get().RunFrame(1.0f / 60.0f);
  }
  // Takes things down from the top: the scene first, then the renderer while its GL context still
  // exists. The engine lets go of the platform pointer before the platform is destroyed, so it
  // never holds a dangling one.
  void TearDown() override {
    engine::Engine::Get().Reset();
    renderer_.reset();
    engine::Engine::Get().SetPlatform(nullptr);
    platform_.reset();
  }
  engine::ImageData Draw() {
    renderer_->Render();
    return renderer_->ReadPixels();
  }

  testing_support::IgnoreGlDriverLeaks driverLeaks_;  // outlives the context below
  std::unique_ptr<engine::SdlPlatform> platform_;
  std::unique_ptr<engine::Renderer> renderer_;
};

TEST_F(LoadingWindowTest, ShowsTheTitleAndABarThatFollowsTheLoad) {
  LoadingWindow* window = LoadingWindow::Instance();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->hasOpen);
  auto* fill = Util::GetChildControl<engine::Image>(&window->gameObject(), "Root/Bar/Fill");
  ASSERT_NE(fill, nullptr);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.0f);

  // No frame runs between the message and the check, so the window has to update the bar inside
  // SendMsg itself.
  Send::SendMsg(SendType::LoadingProgress, {0.6f});
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.6f);
  const engine::ImageData frame = Draw();

  // The bar sits at 300 of 1920 reference pixels, 760 wide: here at y 75, x 40..230.
  const Rgb filled = At(frame, 60, 75), empty = At(frame, 200, 75);
  // At 60 % the fill ends at 40 + 0.6 * 190 = 154, so x 60 lies well within it and x 200 well
  // beyond. Loose colour limits leave room for shading.
  EXPECT_GT(filled.r, 220) << "the first 60 % of the bar is orange";
  EXPECT_LT(filled.b, 90);
  EXPECT_LT(empty.r, 40) << "the rest is the dark track";

  // The yellow title spans the upper part of the screen.
  int yellow = 0;
  for (int x = 0; x < frame.width; ++x) {
    for (int y = 380; y < 420; ++y) {
      const Rgb p = At(frame, x, y);
      yellow += (p.r > 220 && p.g > 180 && p.b < 120) ? 1 : 0;
    }
  }
  // The band scanned holds 270 * 40 = 10800 pixels, so 200 proves that letters are there without
  // fixing their shape.
  EXPECT_GT(yellow, 200) << "the title is drawn";
}

}  // namespace
