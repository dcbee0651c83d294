// The showcase scene as the game would load it: every material and sprite resolves, and the
// canvases reach the screen through the renderer.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/particles/ParticleComponents.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Material.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UIComponents.h"
#include "helpers/GlDriverLeaks.h"

namespace engine {
namespace {

TEST(ShowcaseTest, LoadsCleanlyAndDrawsSceneAndInterface) {
  testing_support::IgnoreGlDriverLeaks driverLeaks;
  Engine& engine = Engine::Get();
  engine.Reset();
  LogCapture log;
  Resources::SetRoot(BRIGADE_ASSETS_DIR);
  Material::ClearCache();
  RegisterRenderComponents();
  RegisterParticleComponents();
  RegisterUIComponents();
  auto scene = Resources::LoadTemplate("Scenes/Showcase");
  ASSERT_TRUE(scene) << (log.entries().empty() ? "" : log.entries().back().text);

  auto platform = SdlPlatform::CreateOffscreen({270, 480});
  if (!platform) GTEST_SKIP() << "no GL context can be created on this machine (SDL offscreen driver)";
  engine.SetPlatform(platform.get());
  auto renderer = Renderer::Create();
  ASSERT_TRUE(renderer);
  engine.SetRenderer(renderer.get());
  scene->InstantiateAsScene();
  engine.Run(10);
  ImageData img = renderer->ReadPixels();
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 0) << log.entries().front().text;
  EXPECT_LT(renderer->stats().drawCalls, 100);
  EXPECT_GT(renderer->stats().particles, 0);

  auto at = [&](int x, int yUp) {
    const uint8_t* p = &img.rgba[(size_t(img.height - 1 - yUp) * size_t(img.width) + size_t(x)) * 4];
    return glm::ivec3(p[0], p[1], p[2]);
  };
  // The sky in a top corner is the camera's background; the spray button near the bottom is orange.
  EXPECT_EQ(at(3, 476), glm::ivec3(0x8F, 0xD3, 0xFF));
  glm::ivec3 button = at(135 - 50, 46);
  EXPECT_GT(button.r, 220);
  EXPECT_GT(button.g, 90);
  EXPECT_LT(button.b, 60);

  engine.Reset();
  engine.SetRenderer(nullptr);
  renderer.reset();
  engine.SetPlatform(nullptr);
}

}  // namespace
}  // namespace engine
