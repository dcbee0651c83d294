// Counting each pass's pixels on a scene whose counts are known, at full and half scene size, and that
// a counted frame leaves the picture as it was.
#include "engine/render/PassCounter.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "helpers/OffscreenRenderer.h"

namespace engine {
namespace {

class PassCounterTest : public OffscreenRendererTest {
 protected:
  void SetUp() override {
    OffscreenRendererTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (!PassCounter::Available()) GTEST_SKIP() << "this GL counts no samples";
  }

  // Every pass covers the whole view at a known depth, once in front of the opaque wall and once behind
  // it where it can; the interface covers the lower half of the screen.
  void MakeLayeredScene() {
    SceneObject* eye = SceneObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->transform().SetPosition({0, 0, -5});
    eye->AddComponent<Camera>();
    auto wall = [](glm::vec3 at, PrimitiveMesh mesh, glm::vec3 euler, glm::vec3 scale, Color color, bool seeThrough) {
      SceneObject* o = SceneObject::Create("Wall");
      o->transform().SetPosition(at);
      o->transform().SetEulerAngles(euler);
      o->transform().SetLocalScale(scale);
      auto* r = o->AddComponent<MeshRenderer>();
      r->SetMesh(mesh);
      r->SetSharedMaterial(Material::Create(color, Shading::Unlit, seeThrough));
    };
    const glm::vec3 across(100.0f);
    // Two opaque walls, the far one added first: drawn nearest first, the near one hides it.
    wall({0, 0, 4}, PrimitiveMesh::Quad, {}, across, {0, 0, 1, 1}, false);
    wall({0, 0, 2}, PrimitiveMesh::Quad, {}, across, {1, 0, 0, 1}, false);
    // The ground stood up behind both.
    wall({0, 0, 6}, PrimitiveMesh::Plane, {-90, 0, 0}, glm::vec3(20.0f), {0, 1, 0, 1}, false);
    wall({0, 0, 1}, PrimitiveMesh::Quad, {}, across, {1, 1, 1, 0.5f}, true);
    wall({0, 0, 3}, PrimitiveMesh::Quad, {}, across, {1, 1, 1, 0.5f}, true);
    // A world quad behind the walls, and the interface over the lower half of the screen.
    const glm::vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const glm::vec3 behind[4] = {{-50, -50, 5}, {50, -50, 5}, {50, 50, 5}, {-50, 50, 5}};
    const glm::vec3 lowerHalf[4] = {{0, 0, 0}, {kWidth, 0, 0}, {kWidth, kHeight / 2, 0}, {0, kHeight / 2, 0}};
    world_.AddQuad(behind, uvs, {1, 1, 0, 1}, nullptr);
    screen_.AddQuad(lowerHalf, uvs, {1, 1, 1, 1}, nullptr);
  }
  void QueueQuads() {
    renderer_->QueueUIMesh(world_, true);
    renderer_->QueueUIMesh(screen_, false);
  }
  ImageData Draw() {
    QueueQuads();
    renderer_->Render();
    return renderer_->ReadPixels();
  }
  PassSamples Count(PassCounter& counter, PassCounter::Mode mode) {
    counter.Start(mode);
    QueueQuads();
    renderer_->Render();
    return counter.Collect();
  }

  UIMesh world_, screen_;
};

TEST_F(PassCounterTest, EachPassCountsWhatItRasterisesAndWritesPerPixelOfItsPicture) {
  MakeLayeredScene();
  struct Expected {
    RenderPass pass;
    double rasterised, written;
  };
  const Expected expected[] = {
      {RenderPass::Opaque, 2.0, 1.0},     {RenderPass::Ground, 1.0, 0.0},       {RenderPass::SeeThrough, 2.0, 1.0},
      {RenderPass::WorldSprites, 1.0, 0.0}, {RenderPass::Interface, 0.5, 0.5},
  };
  // At half size the scene's passes count a quarter of the pixels, and so the same per pixel of their picture.
  for (const float scale : {1.0f, 0.5f}) {
    renderer_->SetRenderScale(scale);
    PassCounter counter;
    renderer_->SetPassCounter(&counter);
    const PassSamples rasterised = Count(counter, PassCounter::Mode::Rasterised);
    const PassSamples written = Count(counter, PassCounter::Mode::Written);
    renderer_->SetPassCounter(nullptr);
    const uint64_t scene = uint64_t(renderer_->stats().sceneWidth) * uint64_t(renderer_->stats().sceneHeight);
    const uint64_t screen = uint64_t(kWidth) * kHeight;
    ASSERT_EQ(scene, scale == 1.0f ? screen : screen / 4);
    for (const Expected& e : expected) {
      SCOPED_TRACE(testing::Message() << RenderPassName(e.pass) << " at scale " << scale);
      EXPECT_DOUBLE_EQ(rasterised.PerPixel(e.pass, scene, screen), e.rasterised);
      EXPECT_DOUBLE_EQ(written.PerPixel(e.pass, scene, screen), e.written);
    }
    EXPECT_DOUBLE_EQ(rasterised.TotalPerPixel(scene, screen), 6.5);
    EXPECT_DOUBLE_EQ(written.TotalPerPixel(scene, screen), 2.5);
  }
}

TEST_F(PassCounterTest, ACountedFrameLeavesThePictureAsItWas) {
  MakeLayeredScene();
  const ImageData plain = Draw();
  PassCounter counter;
  renderer_->SetPassCounter(&counter);
  counter.Start(PassCounter::Mode::Written);
  EXPECT_EQ(Draw().rgba, plain.rgba) << "a frame counting what it writes draws the same picture";
  counter.Start(PassCounter::Mode::Rasterised);
  Draw();
  renderer_->SetPassCounter(nullptr);
  EXPECT_EQ(Draw().rgba, plain.rgba) << "the frame after one counting what it rasterises";
}

}  // namespace
}  // namespace engine
