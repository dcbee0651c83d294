// Drawing known scenes offscreen and reading pixels back: colours, blending, order, textures,
// batching, and that the picture agrees with the camera maths.
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/SceneTarget.h"
#include "engine/render/Screenshot.h"
#include "engine/resources/Resources.h"
#include "helpers/OffscreenRenderer.h"
#include "helpers/TempFolder.h"

namespace engine {
namespace {

struct Rgb {
  int r, g, b;
};

class RenderTest : public OffscreenRendererTest {
 protected:
  Camera* MakeCamera(glm::vec3 position, glm::vec3 euler, Color background = {0, 0, 0, 1}) {
    SceneObject* o = SceneObject::Create("Main Camera");
    o->SetTag("MainCamera");
    o->transform().SetPosition(position);
    o->transform().SetEulerAngles(euler);
    auto* cam = o->AddComponent<Camera>();
    cam->SetBackgroundColor(background);
    return cam;
  }
  MeshRenderer* MakeMesh(PrimitiveMesh mesh, std::shared_ptr<Material> material, glm::vec3 position,
                         glm::vec3 scale = glm::vec3(1.0f)) {
    SceneObject* o = SceneObject::Create("Mesh");
    o->transform().SetPosition(position);
    o->transform().SetLocalScale(scale);
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetMesh(mesh);
    r->SetSharedMaterial(std::move(material));
    return r;
  }
  // y from the bottom, as the screen counts it.
  static Rgb At(const ImageData& img, int x, int y) {
    const uint8_t* p = &img.rgba[(size_t(img.height - 1 - y) * size_t(img.width) + size_t(x)) * 4];
    return {p[0], p[1], p[2]};
  }
  static void ExpectNear(Rgb got, Rgb want, const char* where, int tolerance = 2) {
    EXPECT_NEAR(got.r, want.r, tolerance) << where;
    EXPECT_NEAR(got.g, want.g, tolerance) << where;
    EXPECT_NEAR(got.b, want.b, tolerance) << where;
  }
  ImageData Draw() {
    renderer_->Render();
    return renderer_->ReadPixels();
  }
  static UIMesh ScreenQuad(glm::vec2 lo, glm::vec2 hi, Color color, const ImageData* texture = nullptr) {
    UIMesh mesh;
    const glm::vec3 corners[4] = {{lo.x, lo.y, 0}, {hi.x, lo.y, 0}, {hi.x, hi.y, 0}, {lo.x, hi.y, 0}};
    const glm::vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    mesh.AddQuad(corners, uvs, color, texture);
    return mesh;
  }

};

TEST_F(RenderTest, UnlitOpaqueCubeAndTransparentQuadBlendOverIt) {
  MakeCamera({0, 0, -5}, {0, 0, 0}, {0, 0, 1, 1});
  MakeMesh(PrimitiveMesh::Cube, Material::Create({1, 0, 0, 1}, Shading::Unlit), {0, 0, 0}, glm::vec3(2.0f));
  // Half-see-through white over the lower half of the screen, in front of the cube.
  MakeMesh(PrimitiveMesh::Quad, Material::Create({1, 1, 1, 0.5f}, Shading::Unlit, true), {0, -1, -2},
           glm::vec3(10, 2, 1));
  ImageData img = Draw();
  ASSERT_EQ(img.width, kWidth);
  ASSERT_EQ(img.height, kHeight);
  ExpectNear(At(img, 45, 90), {255, 0, 0}, "cube above the quad");
  ExpectNear(At(img, 45, 70), {255, 128, 128}, "quad over the cube");
  ExpectNear(At(img, 2, 70), {128, 128, 255}, "quad over the background");
  ExpectNear(At(img, 2, 150), {0, 0, 255}, "background");
  EXPECT_EQ(renderer_->stats().meshObjects, 2);
  EXPECT_EQ(renderer_->stats().drawCalls, 2);
}

TEST_F(RenderTest, SeeThroughSurfacesBlendBackToFrontAndHideBehindOpaqueOnes) {
  MakeCamera({0, 0, -5}, {0, 0, 0});
  // Added nearest first: drawing them in that order would leave the far one on top.
  MakeMesh(PrimitiveMesh::Quad, Material::Create({1, 0, 0, 0.5f}, Shading::Unlit, true), {0, 0, -2}, glm::vec3(10));
  MakeMesh(PrimitiveMesh::Quad, Material::Create({0, 1, 0, 0.5f}, Shading::Unlit, true), {0, 0, -1}, glm::vec3(10));
  // An opaque strip in front of both near the top of the screen.
  MakeMesh(PrimitiveMesh::Cube, Material::Create({0, 0, 1, 1}, Shading::Unlit), {0, 0.8f, -3}, glm::vec3(20, 0.6f, 0.1f));
  ImageData img = Draw();
  // Green first, red over it: red 0.5 + green 0.25.
  ExpectNear(At(img, 45, 60), {128, 64, 0}, "two layers, far then near");
  ExpectNear(At(img, 45, 135), {0, 0, 255}, "strip in front of both");
}

TEST_F(RenderTest, ThePictureAgreesWithTheCameraTurnedAround) {
  // Yaw 180 looks along world -z: a cube at world -x shows on the right half, where the maths says.
  Camera* cam = MakeCamera({0, 0, 6}, {0, 180, 0});
  MakeMesh(PrimitiveMesh::Cube, Material::Create({0, 1, 0, 1}, Shading::Unlit), {-1.5f, 0.8f, 0}, glm::vec3(0.6f));
  ImageData img = Draw();
  glm::vec3 p = cam->WorldToScreenPoint({-1.5f, 0.8f, 0});
  ASSERT_GT(p.x, kWidth / 2.0f);
  ExpectNear(At(img, int(p.x), int(p.y)), {0, 255, 0}, "where WorldToScreenPoint puts it");
  ExpectNear(At(img, kWidth - 1 - int(p.x), int(p.y)), {0, 0, 0}, "the mirrored place");
}

TEST_F(RenderTest, LitShadingIsBrighterTowardTheLightAndKeepsItsColour) {
  MakeCamera({0, 0, -5}, {0, 0, 0});
  SceneObject* sun = SceneObject::Create("Sun");
  sun->transform().SetEulerAngles({90, 0, 0});  // shining straight down
  sun->AddComponent<Light>();
  for (Shading shading : {Shading::Toon, Shading::Flat}) {
    MeshRenderer* ball = MakeMesh(PrimitiveMesh::Sphere, Material::Create({1, 0.5f, 0, 1}, shading), {0, 0, 0},
                                  glm::vec3(3.0f));
    ImageData img = Draw();
    Rgb top = At(img, 45, 80 + 20), bottom = At(img, 45, 80 - 20);
    EXPECT_GT(top.r + top.g, bottom.r + bottom.g + 40) << int(shading);
    EXPECT_GT(top.r, top.g) << "orange stays orange";
    EXPECT_LT(top.b, 40);
    SceneObject::Destroy(&ball->gameObject());
    World::Get().FlushDestroys();
  }
}

TEST_F(RenderTest, RepeatedMaterialAndMeshDrawInOneCall) {
  MakeCamera({0, 5, -20}, {15, 0, 0});
  auto red = Material::Create({1, 0, 0, 1});
  auto blue = Material::Create({0, 0, 1, 1});
  for (int i = 0; i < 60; ++i) MakeMesh(PrimitiveMesh::Cube, red, {float(i % 10) - 5, 0, float(i / 10)});
  Draw();
  EXPECT_EQ(renderer_->stats().drawCalls, 1);
  EXPECT_EQ(renderer_->stats().meshObjects, 60);
  EXPECT_EQ(renderer_->stats().triangles, 60 * 12);
  for (int i = 0; i < 10; ++i) MakeMesh(PrimitiveMesh::Sphere, red, {float(i) - 5, 2, 0});
  for (int i = 0; i < 10; ++i) MakeMesh(PrimitiveMesh::Cube, blue, {float(i) - 5, 4, 0});
  // The blue cubes differ from the red ones only in colour and join their call; a flat-shaded cube
  // takes another shader, and a mirrored cube winds the other way: each needs its own draw.
  MakeMesh(PrimitiveMesh::Cube, Material::Create({0, 1, 0, 1}, Shading::Flat), {2, 6, 0});
  MakeMesh(PrimitiveMesh::Cube, red, {0, 6, 0}, {-1, 1, 1});
  Draw();
  EXPECT_EQ(renderer_->stats().drawCalls, 4);
}

// Objects whose materials differ only in colour draw in one call, and the picture is the one each
// object gives on its own: every pixel it covers as it is alone, the rest the background. One set
// inactive or scaled to nothing leaves the picture, and the others keep their pixels.
TEST_F(RenderTest, MaterialsDifferingOnlyInColourShareACallAndKeepTheirPixels) {
  MakeCamera({0, 0, -9}, {0, 0, 0}, {0.1f, 0.2f, 0.3f, 1});
  SceneObject* sun = SceneObject::Create("Sun");
  sun->transform().SetEulerAngles({50, 30, 0});
  sun->AddComponent<Light>();
  auto texture = std::make_shared<ImageData>();
  texture->width = texture->height = 2;
  texture->rgba = {255, 255, 255, 255, 128, 255, 128, 255, 255, 128, 255, 200, 64, 64, 255, 255};
  const Color colours[] = {{1, 0.2f, 0.1f, 1}, {0.2f, 0.9f, 0.3f, 0.6f}, {0.3f, 0.4f, 1, 0.8f}};
  struct Case {
    const char* name;
    PrimitiveMesh mesh;
    Shading shading;
    bool textured, transparent;
  };
  const Case cases[] = {
      {"toon boxes (walls, trims)", PrimitiveMesh::Cube, Shading::Toon, false, false},
      {"toon lit per pixel", PrimitiveMesh::RoundedBox, Shading::Toon, false, false},
      {"flat boxes", PrimitiveMesh::Cube, Shading::Flat, false, false},
      {"see-through textured quads", PrimitiveMesh::Quad, Shading::Unlit, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<Material> materials[3];
    for (int m = 0; m < 3; ++m) {
      materials[m] = Material::Create(colours[m], c.shading, c.transparent);
      if (c.textured) materials[m]->SetTexture(texture);
    }
    std::vector<MeshRenderer*> objects;
    for (int i = 0; i < 9; ++i) {
      objects.push_back(MakeMesh(c.mesh, materials[i % 3], {float(i % 3 - 1) * 1.8f, float(i / 3 - 1) * 1.8f, 0},
                                 glm::vec3(c.mesh == PrimitiveMesh::Quad ? 1.2f : 1.0f)));
    }
    auto showOnly = [&](const std::vector<size_t>& shown) {
      for (size_t i = 0; i < objects.size(); ++i) {
        objects[i]->gameObject().SetActive(std::find(shown.begin(), shown.end(), i) != shown.end());
      }
    };
    showOnly({});
    const ImageData empty = Draw();
    std::vector<ImageData> alone;
    for (size_t i = 0; i < objects.size(); ++i) {
      showOnly({i});
      alone.push_back(Draw());
      ASSERT_EQ(renderer_->stats().drawCalls, 1);
    }
    // The pixels of the objects in `shown`, each as it was drawn alone, over the background.
    auto together = [&](const std::vector<size_t>& shown) {
      ImageData want = empty;
      for (size_t i : shown) {
        int covered = 0;
        for (size_t p = 0; p < want.rgba.size(); p += 4) {
          if (std::equal(&alone[i].rgba[p], &alone[i].rgba[p] + 3, &empty.rgba[p])) continue;
          std::copy(&alone[i].rgba[p], &alone[i].rgba[p] + 4, &want.rgba[p]);
          ++covered;
        }
        EXPECT_GT(covered, 50) << "object " << i << " shows on its own";
      }
      return want;
    };
    auto differing = [](const ImageData& a, const ImageData& b) {
      int n = 0;
      for (size_t p = 0; p < a.rgba.size(); p += 4) n += std::equal(&a.rgba[p], &a.rgba[p] + 3, &b.rgba[p]) ? 0 : 1;
      return n;
    };

    showOnly({0, 1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(differing(Draw(), together({0, 1, 2, 3, 4, 5, 6, 7, 8})), 0);
    EXPECT_EQ(renderer_->stats().drawCalls, 1);
    EXPECT_EQ(renderer_->stats().meshObjects, 9);

    // A door kicked away, a fire put out: one object set inactive, another scaled to nothing.
    objects[4]->gameObject().SetActive(false);
    objects[7]->transform().SetLocalScale(glm::vec3(0.0f));
    EXPECT_EQ(differing(Draw(), together({0, 1, 2, 3, 5, 6, 8})), 0);
    EXPECT_EQ(renderer_->stats().drawCalls, 1);
    EXPECT_EQ(renderer_->stats().meshObjects, 7);

    for (MeshRenderer* o : objects) SceneObject::Destroy(&o->gameObject());
    World::Get().FlushDestroys();
  }
}

// Where two faces lie in one plane the first drawn wins. Sharing a call keeps each material's objects
// together and the materials in the order of their nearest objects, as when each took a call of its
// own: the red box wins its face although the blue one's centre is nearer, because red has an object
// nearer still.
TEST_F(RenderTest, FacesInOnePlaneKeepTheirWinnerWhenMaterialsShareACall) {
  MakeCamera({0, 0, -5}, {0, 0, 0});
  auto red = Material::Create({1, 0, 0, 1}, Shading::Unlit);
  auto blue = Material::Create({0, 0, 1, 1}, Shading::Unlit);
  MakeMesh(PrimitiveMesh::Cube, red, {0, 0, 1}, glm::vec3(3.0f));           // front face at z -0.5
  MakeMesh(PrimitiveMesh::Cube, blue, {0, 0, -0.25f}, {1.0f, 1.0f, 0.5f});  // front face at z -0.5
  MakeMesh(PrimitiveMesh::Cube, red, {0, 1.2f, -2}, glm::vec3(0.4f));        // red's nearest, above
  ImageData img = Draw();
  EXPECT_EQ(renderer_->stats().drawCalls, 1);
  EXPECT_EQ(renderer_->stats().meshObjects, 3);
  ExpectNear(At(img, 45, 80), {255, 0, 0}, "the shared face", 0);
}

// Meshes wholly outside the view are left out; one whose centre is off the screen but whose body
// reaches into it is still drawn, and so is the plane under a camera looking along it.
TEST_F(RenderTest, MeshesOutsideTheViewAreNotDrawn) {
  MakeCamera({0, 0, -5}, {0, 0, 0});
  auto red = Material::Create({1, 0, 0, 1}, Shading::Unlit);
  MakeMesh(PrimitiveMesh::Cube, red, {0, 0, 0});                     // in view
  MakeMesh(PrimitiveMesh::Cube, red, {0, 0, -10});                   // behind the camera
  MakeMesh(PrimitiveMesh::Sphere, red, {30, 0, 0});                  // far to the side
  MakeMesh(PrimitiveMesh::Cube, red, {0, 0, 2000});                  // past the far plane
  MakeMesh(PrimitiveMesh::Cube, red, {-4.0f, 0, 0}, glm::vec3(6.0f));  // centre off the screen, body in it
  MakeMesh(PrimitiveMesh::Plane, red, {0, -30, 20}, glm::vec3(10.0f));  // a wide floor reaching up into view
  ImageData img = Draw();
  EXPECT_EQ(renderer_->stats().meshObjects, 3);
  EXPECT_EQ(renderer_->stats().culledMeshes, 3);
  ExpectNear(At(img, 2, 80), {255, 0, 0}, "the big cube's part on the screen");
}

// A round shape far away is drawn with a coarser level than the same shape up close (its own batch),
// and still covers about the pixels a true sphere of its size would.
TEST_F(RenderTest, SmallRoundShapesTakeFewerTrianglesAndKeepTheirSize) {
  MakeCamera({0, 0, -5}, {0, 0, 0});
  auto red = Material::Create({1, 0, 0, 1}, Shading::Unlit);
  MakeMesh(PrimitiveMesh::Sphere, red, {0, 0, 5});  // 10 away: some 14 pixels across
  ImageData img = Draw();
  const int coarse = renderer_->stats().triangles;
  EXPECT_LT(coarse, int(BuildPrimitive(PrimitiveMesh::Sphere).indices.size() / 3));
  int covered = 0;
  for (size_t i = 0; i < img.rgba.size(); i += 4) covered += img.rgba[i] > 128 ? 1 : 0;
  // The camera's vertical view is 60 degrees over 160 pixels.
  const float radiusPx = 80.0f * std::tan(std::asin(0.5f / 10.0f)) / std::tan(glm::radians(30.0f));
  const float area = glm::pi<float>() * radiusPx * radiusPx;
  EXPECT_NEAR(float(covered), area, area * 0.1f);

  MakeMesh(PrimitiveMesh::Sphere, red, {0, 2, 0}, glm::vec3(3.0f));  // up close
  Draw();
  EXPECT_EQ(renderer_->stats().triangles, coarse + int(BuildPrimitive(PrimitiveMesh::Sphere).indices.size() / 3));
  EXPECT_EQ(renderer_->stats().drawCalls, 2);
}

// The ground is drawn after what stands on it, and the depth test still decides what shows: a box
// on it covers it, a box sunk under it stays hidden, and the bare ground shows around them.
TEST_F(RenderTest, TheGroundDrawnLastHidesAndIsHiddenByDepth) {
  Camera* cam = MakeCamera({0, 4, -8}, {30, 0, 0});
  MakeMesh(PrimitiveMesh::Plane, Material::Create({0, 1, 0, 1}, Shading::Unlit), {0, 0, 0});
  MakeMesh(PrimitiveMesh::Cube, Material::Create({1, 0, 0, 1}, Shading::Unlit), {-1, 0.5f, 0});
  MakeMesh(PrimitiveMesh::Cube, Material::Create({0, 0, 1, 1}, Shading::Unlit), {1.5f, -1.0f, 0});
  ImageData img = Draw();
  const glm::vec3 onTop = cam->WorldToScreenPoint({-1, 0.5f, -0.5f});
  const glm::vec3 sunk = cam->WorldToScreenPoint({1.5f, 0.0f, 0});
  const glm::vec3 bare = cam->WorldToScreenPoint({1.5f, 0.0f, 3.0f});
  ExpectNear(At(img, int(onTop.x), int(onTop.y)), {255, 0, 0}, "the box standing on the ground");
  ExpectNear(At(img, int(sunk.x), int(sunk.y)), {0, 255, 0}, "the ground over the sunk box");
  ExpectNear(At(img, int(bare.x), int(bare.y)), {0, 255, 0}, "bare ground");
}

TEST_F(RenderTest, ScreenQuadsSampleTheirTextureUprightAndFollowItsVersion) {
  // No camera: the screen still clears and overlays still draw.
  ImageData tex;
  tex.width = 1;
  tex.height = 2;
  tex.rgba = {255, 0, 0, 255, /* bottom row */ 0, 255, 0, 255};
  renderer_->QueueUIMesh(ScreenQuad({10, 10}, {80, 150}, Color::White(), &tex), false);
  ImageData img = Draw();
  ExpectNear(At(img, 45, 140), {255, 0, 0}, "top row of the image at the top", 3);
  ExpectNear(At(img, 45, 20), {0, 255, 0}, "bottom row at the bottom", 3);
  ExpectNear(At(img, 5, 5), {0, 0, 0}, "outside the quad");

  // Queued quads last one frame.
  img = Draw();
  ExpectNear(At(img, 45, 140), {0, 0, 0}, "next frame");

  // Changed pixels reach the screen only once the version says so.
  tex.rgba = {0, 0, 255, 255, 0, 0, 255, 255};
  renderer_->QueueUIMesh(ScreenQuad({10, 10}, {80, 150}, Color::White(), &tex), false);
  ExpectNear(At(Draw(), 45, 140), {255, 0, 0}, "same version: cached");
  tex.version++;
  renderer_->QueueUIMesh(ScreenQuad({10, 10}, {80, 150}, {1, 1, 1, 0.5f}, &tex), false);
  ExpectNear(At(Draw(), 45, 140), {0, 0, 128}, "new version, tinted half see-through");
}

TEST_F(RenderTest, ScreenQuadsLieOverTheSceneAndWorldQuadsInIt) {
  MakeCamera({0, 0, -5}, {0, 0, 0}, {0, 0, 0, 1});
  MakeMesh(PrimitiveMesh::Cube, Material::Create({1, 0, 0, 1}, Shading::Unlit), {0, 0, 0}, glm::vec3(2.0f));
  // A world quad behind the cube is hidden by it; one in front shows.
  UIMesh world;
  const glm::vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  const glm::vec3 behind[4] = {{-3, -3, 2}, {3, -3, 2}, {3, 3, 2}, {-3, 3, 2}};
  const glm::vec3 front[4] = {{-0.3f, -0.3f, -2}, {0.3f, -0.3f, -2}, {0.3f, 0.3f, -2}, {-0.3f, 0.3f, -2}};
  world.AddQuad(behind, uvs, {0, 1, 0, 1}, nullptr);
  world.AddQuad(front, uvs, {1, 1, 0, 1}, nullptr);
  renderer_->QueueUIMesh(world, true);
  renderer_->QueueUIMesh(ScreenQuad({0, 0}, {20, 20}, {1, 1, 1, 1}), false);
  ImageData img = Draw();
  ExpectNear(At(img, 45, 80), {255, 255, 0}, "world quad in front of the cube");
  ExpectNear(At(img, 45, 100), {255, 0, 0}, "cube in front of the world quad");
  ExpectNear(At(img, 45, 125), {0, 255, 0}, "world quad around the cube");
  ExpectNear(At(img, 5, 5), {255, 255, 255}, "screen quad");
  // Both world quads share one texture and run: one call, plus the screen's and the cube's.
  EXPECT_EQ(renderer_->stats().drawCalls, 3);
}

// Sprites of one atlas page draw in one call where pictures of their own took one each (the quads
// overlap in a chain, so no regrouping could join them), and look the same: each sprite's edge is
// repeated round it on the page, so filtering at its edge, enlarged or shrunk, finds what clamping did.
TEST_F(RenderTest, ScreenSpritesOfOnePageDrawInOneCallAndAsTheirOwnPictures) {
  constexpr int kSide = 6, kPad = 2, kSprites = 3;
  testing_support::TempFolder folder;
  std::filesystem::create_directories(folder.path() / "Own");
  std::filesystem::create_directories(folder.path() / "Pack");
  ImageData page;
  page.width = kSprites * (kSide + 2 * kPad);
  page.height = kSide + 2 * kPad;
  page.rgba.assign(size_t(page.width) * size_t(page.height) * 4, 0);
  std::string table = R"({"pages": ["Page0"], "sprites": {)";
  for (int k = 0; k < kSprites; ++k) {
    // Every texel its own colour, every edge unlike the neighbours' on the page.
    ImageData own;
    own.width = own.height = kSide;
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        own.rgba.insert(own.rgba.end(), {uint8_t(40 * x + 80 * k), uint8_t(255 - 40 * y), uint8_t(90 * k + 30 * (x ^ y)),
                                         uint8_t(255 - 20 * k)});
      }
    }
    ASSERT_TRUE(SavePng(own, folder.path() / "Own" / (std::to_string(k) + ".png")));
    const int left = k * (kSide + 2 * kPad);
    for (int y = -kPad; y < kSide + kPad; ++y) {
      for (int x = -kPad; x < kSide + kPad; ++x) {
        const uint8_t* from = &own.rgba[size_t(std::clamp(y, 0, kSide - 1) * kSide + std::clamp(x, 0, kSide - 1)) * 4];
        std::copy(from, from + 4, &page.rgba[size_t((y + kPad) * page.width + left + kPad + x) * 4]);
      }
    }
    table += fmt::format(R"({}"{}": [0, {}, {}, {}, {}])", k ? ", " : "", k, left + kPad, kPad, kSide, kSide);
  }
  ASSERT_TRUE(SavePng(page, folder.path() / "Pack" / "Page0.png"));
  std::ofstream(folder.path() / "Pack" / "atlas.json") << table << "}}";
  Resources::SetRoot(folder.path());

  // Twice round the three sprites, each quad over the one before: enlarged, then shrunk (on the last big one).
  auto drawScreen = [&](const std::string& pack, int& calls) {
    UIMesh mesh;
    for (int i = 0; i < 2 * kSprites; ++i) {
      auto sprite = Resources::LoadImage(pack + "/" + std::to_string(i % kSprites));
      EXPECT_NE(sprite, nullptr) << pack;
      if (!sprite) return ImageData{};
      const glm::vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
      const glm::vec2 lo = i < kSprites ? glm::vec2(4 + 22 * i, 10 + 12 * i) : glm::vec2(45 + 3 * i, 25 + 3 * i);
      const glm::vec2 hi = lo + (i < kSprites ? glm::vec2(37.0f, 41.0f) : glm::vec2(4.5f, 5.0f));
      const glm::vec3 corners[4] = {{lo.x, lo.y, 0}, {hi.x, lo.y, 0}, {hi.x, hi.y, 0}, {lo.x, hi.y, 0}};
      mesh.AddQuad(corners, uvs, {1, 1, 1, 0.9f}, sprite.get());
    }
    renderer_->QueueUIMesh(mesh, false);
    ImageData img = Draw();
    calls = renderer_->stats().interfaceDrawCalls;
    return img;
  };
  int ownCalls = 0, atlasCalls = 0;
  const ImageData own = drawScreen("Own", ownCalls);
  const ImageData atlas = drawScreen("Pack", atlasCalls);
  EXPECT_EQ(ownCalls, 2 * kSprites);
  EXPECT_EQ(atlasCalls, 1);
  ASSERT_EQ(own.rgba.size(), atlas.rgba.size());
  int worst = 0, differ = 0;
  for (size_t i = 0; i < own.rgba.size(); ++i) {
    const int d = std::abs(int(own.rgba[i]) - int(atlas.rgba[i]));
    worst = std::max(worst, d);
    differ += d > 0;
  }
  // The same on llvmpipe; another driver may round the coordinates moved into the page a hair differently.
  EXPECT_LE(worst, 1) << differ << " channel values differ";
}

TEST_F(RenderTest, ParticlesFaceTheCameraInTheirColour) {
  Camera* cam = MakeCamera({0, 0, -5}, {0, 10, 0});
  SceneObject* o = SceneObject::Create("Sparks");
  auto* effect = o->AddComponent<ParticleEffect>();
  effect->startColor = effect->endColor = Color{1, 1, 0, 1};
  effect->startSize = 1.5f;
  effect->startSpeed = 0.0f;
  effect->shape = ParticleShape::Point;
  effect->rateOverTime = 100.0f;
  effect->simulationSpace = ParticleSpace::World;
  effect->Play();
  effect->Simulate(0.1f);
  ASSERT_GT(effect->particleCount(), 0);
  ImageData img = Draw();
  glm::vec3 p = cam->WorldToScreenPoint(o->transform().position());
  ExpectNear(At(img, int(p.x), int(p.y)), {255, 255, 0}, "particle centre", 3);
  EXPECT_EQ(renderer_->stats().particles, effect->particleCount());
  EXPECT_EQ(renderer_->stats().drawCalls, 1);
}

// Particles wholly outside the view are left out of the frame; one whose centre is off the screen but
// whose quad reaches into it is still drawn, and the others come back once the camera turns to them.
TEST_F(RenderTest, ParticlesOutsideTheViewAreNotDrawn) {
  Camera* cam = MakeCamera({0, 0, -5}, {0, 0, 0});
  struct Puff {
    glm::vec3 position;
    float size;
    bool seen;
  };
  const Puff puffs[] = {
      {{0, 0, 0}, 1.0f, true},       // in front
      {{0, 0, -10}, 1.0f, false},    // behind the camera
      {{30, 0, 0}, 1.0f, false},     // far to the side
      {{0, 0, 2000}, 1.0f, false},   // past the far plane
      {{-4.5f, 0, 0}, 6.0f, true},   // centre off the screen, quad on it
  };
  std::vector<ParticleEffect*> effects;
  for (const Puff& puff : puffs) {
    SceneObject* o = SceneObject::Create("Puff");
    o->transform().SetPosition(puff.position);
    auto* effect = o->AddComponent<ParticleEffect>();
    effect->startSize = puff.size;
    effect->startSpeed = 0.0f;
    effect->shape = ParticleShape::Point;
    effect->bursts = {{0.0f, 1}};
    effect->rateOverTime = 0.0f;
    effect->simulationSpace = ParticleSpace::World;
    effect->Play();
    effect->Simulate(0.01f);
    ASSERT_EQ(effect->particleCount(), 1);
    effects.push_back(effect);
  }
  ImageData img = Draw();
  EXPECT_EQ(renderer_->stats().particles, 2);
  ExpectNear(At(img, 2, 80), {255, 255, 255}, "the big puff's part on the screen", 3);
  cam->transform().SetEulerAngles({0, 180, 0});
  Draw();
  EXPECT_EQ(renderer_->stats().particles, 1) << "the one behind, now in front";
}

TEST_F(RenderTest, ParticlesTakeTheirEffectsMaterialAsItChanges) {
  Camera* cam = MakeCamera({0, 0, -5}, {0, 0, 0});
  testing_support::TempFolder first, second;
  auto write = [](const testing_support::TempFolder& root, const char* name, const char* color) {
    std::filesystem::create_directories(root.path() / "Materials");
    std::ofstream(root.path() / "Materials" / name) << "{\"color\": \"" << color << "\", \"shading\": \"unlit\"}";
  };
  write(first, "Red.json", "#FF0000");
  write(first, "Blue.json", "#0000FF");
  write(second, "Red.json", "#00FF00");  // another game folder where "Red" happens to be green
  Resources::SetRoot(first.path());
  SceneObject* o = SceneObject::Create("Sparks");
  auto* effect = o->AddComponent<ParticleEffect>();
  effect->startSize = 1.5f;
  effect->startSpeed = 0.0f;
  effect->shape = ParticleShape::Point;
  effect->rateOverTime = 100.0f;
  effect->simulationSpace = ParticleSpace::World;
  effect->material = "Materials/Red";
  effect->Play();
  effect->Simulate(0.1f);
  const glm::vec3 p = cam->WorldToScreenPoint(o->transform().position());
  auto centre = [&] {
    ImageData img = Draw();
    return At(img, int(p.x), int(p.y));
  };
  ExpectNear(centre(), {255, 0, 0}, "first material", 3);
  ExpectNear(centre(), {255, 0, 0}, "the same material next frame", 3);
  effect->material = "Materials/Blue";
  ExpectNear(centre(), {0, 0, 255}, "after the path changed", 3);
  effect->material.clear();
  ExpectNear(centre(), {255, 255, 255}, "no material: the particles' own colour", 3);
  effect->material = "Materials/Red";
  ExpectNear(centre(), {255, 0, 0}, "back to the first", 3);
  Resources::SetRoot(second.path());
  ExpectNear(centre(), {0, 255, 0}, "after the resource root moved", 3);
  write(second, "Red.json", "#0000FF");
  Resources::ClearCache();
  Material::ClearCache();
  ExpectNear(centre(), {0, 0, 255}, "after the caches were dropped", 3);
}

TEST_F(RenderTest, ScreenshotsAreWrittenTopRowFirst) {
  MakeCamera({0, 0, -5}, {0, 0, 0}, {0, 0, 0, 1});
  // Red over the top half of the screen only.
  renderer_->QueueUIMesh(ScreenQuad({0, 80}, {90, 160}, {1, 0, 0, 1}), false);
  testing_support::TempFolder folder;
  ASSERT_TRUE(RenderScreenshot(*renderer_, 1, folder.path() / "shot.png"));
  Resources::SetRoot(folder.path());
  auto shot = Resources::LoadImage("shot");
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width, kWidth);
  ASSERT_EQ(shot->height, kHeight);
  ExpectNear(At(*shot, 45, 150), {255, 0, 0}, "top of the file");
  ExpectNear(At(*shot, 45, 10), {0, 0, 0}, "bottom of the file");
  EXPECT_EQ(shot->rgba[3], 255);
  EXPECT_FALSE(SavePng(*shot, folder.path() / "no-such-folder" / "x.png"));
  // A disk that takes no more bytes: stb's own writer would have reported success.
  LogCapture log;
  EXPECT_FALSE(SavePng(*shot, "/dev/full"));
  EXPECT_TRUE(log.Has(LogLevel::Error, "/dev/full: the PNG could not be written: No space left on device"));
}

// The shading models as they have always looked, on a face turned to the camera under a light at a
// known angle: flat is ambient plus light by the angle; toon snaps the angle into three bands.
TEST_F(RenderTest, ToonAndFlatFacesKeepTheirLook) {
  MakeCamera({0, 0, -5}, {0, 0, 0});
  SceneObject* sun = SceneObject::Create("Sun");
  auto* light = sun->AddComponent<Light>();
  light->SetColor(Color::White());
  light->SetIntensity(0.5f);
  light->SetAmbientColor({0.4f, 0.4f, 0.4f, 1.0f});
  const Color base{0.8f, 0.4f, 0.2f, 1.0f};
  struct Case {
    Shading shading;
    float facing;  // cosine between the face's normal and the way to the light
    float lit;     // what the colour is multiplied by
  };
  const Case cases[] = {
      {Shading::Flat, 0.6f, 0.4f + 0.5f * 0.6f}, {Shading::Flat, -0.5f, 0.4f},
      {Shading::Toon, 0.6f, 0.4f + 0.5f},        {Shading::Toon, 0.2f, 0.4f + 0.25f},
      {Shading::Toon, -0.5f, 0.4f},
  };
  for (const Case& c : cases) {
    // The cube's face toward the camera looks along -z; the light sits where that face sees it at the angle.
    sun->transform().SetPosition({std::sqrt(1.0f - c.facing * c.facing), 0.0f, -c.facing});
    sun->transform().LookAt({0, 0, 0});
    MeshRenderer* cube = MakeMesh(PrimitiveMesh::Cube, Material::Create(base, c.shading), {0, 0, 0}, glm::vec3(2.0f));
    ImageData img = Draw();
    const Rgb want{int(std::lround(255 * base.r * c.lit)), int(std::lround(255 * base.g * c.lit)),
                   int(std::lround(255 * base.b * c.lit))};
    const std::string where = std::string(c.shading == Shading::Flat ? "flat" : "toon") + " at " + std::to_string(c.facing);
    ExpectNear(At(img, 45, 80), want, where.c_str(), 3);
    ExpectNear(At(img, 38, 74), want, (where + ", off centre").c_str(), 3);
    SceneObject::Destroy(&cube->gameObject());
    World::Get().FlushDestroys();
  }
}

// Toon faces are lit per vertex only where every corner of a face has the face's normal; a round
// body keeps its bands per pixel, or their edges would smear across its triangles.
TEST_F(RenderTest, OnlyShapesWithFlatFacesAreLitPerFace) {
  struct Case {
    PrimitiveMesh kind;
    bool flatFaces;
  };
  for (const Case c : {Case{PrimitiveMesh::Cube, true}, Case{PrimitiveMesh::Plane, true}, Case{PrimitiveMesh::Quad, true},
                       Case{PrimitiveMesh::Flame, true}, Case{PrimitiveMesh::Sphere, false},
                       Case{PrimitiveMesh::Capsule, false}}) {
    EXPECT_EQ(GpuMesh(BuildPrimitive(c.kind)).flatFaces(), c.flatFaces) << int(c.kind);
  }
  EXPECT_TRUE(GpuMesh(Faceted(BuildPrimitive(PrimitiveMesh::Sphere))).flatFaces()) << "a faceted sphere";
  EXPECT_FALSE(GpuMesh(MeshData{}).flatFaces()) << "nothing to draw";
}

TEST_F(RenderTest, EachShadingVariantIsBuiltOnceAndShared) {
  MakeCamera({0, 0, -8}, {0, 0, 0});
  const int atStart = renderer_->shaderBuilds();  // the renderer proves its shaders build when it starts
  ImageData tex;
  tex.width = tex.height = 1;
  tex.rgba = {255, 255, 255, 255};
  auto textured = Material::Create({1, 1, 1, 1}, Shading::Toon);
  textured->SetTexture(std::make_shared<ImageData>(tex));
  auto flat = Material::Create({0, 1, 0, 1}, Shading::Flat);
  const std::shared_ptr<Material> materials[] = {Material::Create({1, 0, 0, 1}, Shading::Toon),
                                                 Material::Create({0, 0, 1, 1}, Shading::Toon), flat, textured,
                                                 Material::Create({1, 1, 0, 0.5f}, Shading::Toon, true)};
  for (int i = 0; i < 20; ++i) MakeMesh(PrimitiveMesh::Sphere, materials[i % 5], {float(i % 5) - 2, float(i / 5) - 2, 0});
  Draw();
  const int afterFirst = renderer_->shaderBuilds();
  // Plain toon (opaque and see-through alike) and textured toon are new; flat was built at start.
  EXPECT_EQ(afterFirst - atStart, 2);
  for (int i = 0; i < 5; ++i) Draw();
  EXPECT_EQ(renderer_->shaderBuilds(), afterFirst) << "steady frames build nothing";
  flat->SetShading(Shading::Unlit);
  Draw();
  Draw();
  EXPECT_EQ(renderer_->shaderBuilds(), afterFirst + 1) << "a material turned unlit builds that variant once";
}

// A scene at half the screen's size is doubled pixel for pixel: a red cube on black leaves no
// blended colour at its edges. At three quarters the stretch is filtered and the edges blend.
TEST_F(RenderTest, AHalfSizeSceneIsDoubledUnfiltered) {
  MakeCamera({0, 0, -5}, {0, 0, 0});
  MakeMesh(PrimitiveMesh::Cube, Material::Create({1, 0, 0, 1}, Shading::Unlit), {0.13f, 0.07f, 0}, glm::vec3(2.0f));
  for (const float scale : {0.5f, 0.75f}) {
    renderer_->SetRenderScale(scale);
    const ImageData img = Draw();
    int blended = 0;
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
      const int r = img.rgba[i];
      if (r > 8 && r < 247) ++blended;
    }
    if (scale == 0.5f) {
      EXPECT_EQ(blended, 0);
    } else {
      EXPECT_GT(blended, 0) << "three quarters is filtered";
    }
  }
}

// A scaled or multisampled scene still agrees with the camera and its depth, the interface stays
// sharp at full resolution, and steady frames make no new GL storage.
TEST_F(RenderTest, ScaledSceneUnderASharpInterface) {
  MakeCamera({0, 0, -5}, {0, 0, 0}, {0, 0, 1, 1});
  MakeMesh(PrimitiveMesh::Cube, Material::Create({1, 0, 0, 1}, Shading::Unlit), {0, 0, 0}, glm::vec3(2.0f));
  const glm::vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  const glm::vec3 behind[4] = {{-3, -3, 2}, {3, -3, 2}, {3, 3, 2}, {-3, 3, 2}};
  struct Case {
    float scale;
    int samples;
  };
  for (const Case c : {Case{1.0f, 0}, Case{0.5f, 0}, Case{0.75f, 0}, Case{1.0f, 4}, Case{0.5f, 4}}) {
    renderer_->SetRenderScale(c.scale);
    renderer_->SetSceneSamples(c.samples);
    const std::string where = "scale " + std::to_string(c.scale) + ", samples " + std::to_string(c.samples);
    int allocations = 0;
    // Streaming buffers take a few frames to be made (they take turns); after that nothing new.
    for (int frame = 0; frame < 7; ++frame) {
      UIMesh world;
      world.AddQuad(behind, uvs, {0, 1, 0, 1}, nullptr);
      renderer_->QueueUIMesh(world, true);
      // A screen quad whose left edge falls on a pixel boundary at full resolution.
      renderer_->QueueUIMesh(ScreenQuad({10, 2}, {30, 12}, {1, 1, 1, 1}), false);
      ImageData img = Draw();
      if (frame == 3) allocations = renderer_->bufferAllocations();
      if (frame < 6) continue;
      EXPECT_EQ(renderer_->bufferAllocations(), allocations) << where;
      EXPECT_EQ(renderer_->stats().sceneWidth, int(std::lround(kWidth * c.scale))) << where;
      ExpectNear(At(img, 45, 80), {255, 0, 0}, (where + ": cube in front of the world quad").c_str(), 3);
      ExpectNear(At(img, 45, 125), {0, 255, 0}, (where + ": world quad around the cube").c_str(), 3);
      ExpectNear(At(img, 45, 158), {0, 0, 255}, (where + ": sky").c_str(), 3);
      ExpectNear(At(img, 10, 7), {255, 255, 255}, (where + ": first pixel of the screen quad").c_str(), 0);
      ExpectNear(At(img, 9, 7), {0, 0, 255}, (where + ": the pixel before it").c_str(), 0);
    }
  }
}

// A phone-sized screen with no scale set draws its scene at the default for its size: the stretched
// scene still reaches every edge of the screen, the interface keeps its own pixels, and setting a
// scale (then 0) forces it and gives it back.
TEST_F(RenderTest, APhoneSizedScreenDrawsItsSceneAtItsDefaultScale) {
  const glm::ivec2 phone{1440, 2560};
  const float scale = Renderer::DefaultRenderScale(phone);
  ASSERT_LT(scale, 1.0f) << "a size that draws its scene smaller";
  renderer_.reset();
  platform_ = SdlPlatform::CreateOffscreen(phone);
  ASSERT_TRUE(platform_);
  Engine::Get().SetPlatform(platform_.get());
  renderer_ = Renderer::Create();
  ASSERT_TRUE(renderer_);
  MakeCamera({0, 0, -5}, {0, 0, 0}, {0, 0, 1, 1});
  // Green over the whole view, the red cube in front of it.
  MakeMesh(PrimitiveMesh::Quad, Material::Create({0, 1, 0, 1}, Shading::Unlit), {0, 0, 3}, glm::vec3(40));
  MakeMesh(PrimitiveMesh::Cube, Material::Create({1, 0, 0, 1}, Shading::Unlit), {0, 0, 0}, glm::vec3(2.0f));
  auto frame = [&] {
    renderer_->QueueUIMesh(ScreenQuad({10, 2}, {30, 12}, {1, 1, 1, 1}), false);
    return Draw();
  };
  struct Case {
    float set, drawn;
  };
  for (const Case c : {Case{0.0f, scale}, Case{1.0f, 1.0f}, Case{0.0f, scale}}) {
    renderer_->SetRenderScale(c.set);
    const std::string where = "scale set to " + std::to_string(c.set);
    EXPECT_EQ(renderer_->renderScale(), c.drawn) << where;
    const ImageData img = frame();
    ASSERT_EQ(img.width, phone.x);
    EXPECT_EQ(renderer_->stats().sceneWidth, int(std::lround(float(phone.x) * c.drawn))) << where;
    for (const glm::ivec2 corner : {glm::ivec2(0, phone.y - 1), glm::ivec2(phone.x - 1, 0), phone - 1}) {
      ExpectNear(At(img, corner.x, corner.y), {0, 255, 0}, (where + ": the scene at a corner").c_str(), 0);
    }
    ExpectNear(At(img, phone.x / 2, phone.y / 2), {255, 0, 0}, (where + ": the cube").c_str(), 0);
    ExpectNear(At(img, 10, 7), {255, 255, 255}, (where + ": first pixel of the screen quad").c_str(), 0);
    ExpectNear(At(img, 9, 7), {0, 255, 0}, (where + ": the pixel before it").c_str(), 0);
    ExpectNear(At(img, 30, 7), {0, 255, 0}, (where + ": the pixel after it").c_str(), 0);
  }
}

// What a lost context does to the renderer's objects, on a context that stays: every name of every
// kind is deleted, so a draw that still used one would draw nothing or fail.
void DeleteEveryGlObject() {
  for (GLuint name = 1; name < 512; ++name) {
    if (glIsTexture(name)) glDeleteTextures(1, &name);
    if (glIsBuffer(name)) glDeleteBuffers(1, &name);
    if (glIsVertexArray(name)) glDeleteVertexArrays(1, &name);
    if (glIsFramebuffer(name)) glDeleteFramebuffers(1, &name);
    if (glIsRenderbuffer(name)) glDeleteRenderbuffers(1, &name);
    if (glIsProgram(name)) glDeleteProgram(name);
  }
}

// The renderer lets go of every object when its context is lost and makes them again when it is
// back: the same scene (lit and textured meshes, a scaled scene target, world and screen quads with
// a texture) comes out the same.
TEST_F(RenderTest, AfterALostContextComesBackTheSameSceneDrawsTheSame) {
  MakeCamera({0, 0, -5}, {0, 10, 0}, {0.2f, 0.3f, 0.8f, 1});
  SceneObject::Create("Sun")->AddComponent<Light>();
  MakeMesh(PrimitiveMesh::Sphere, Material::Create({1, 0.5f, 0, 1}, Shading::Toon), {-1, 0, 0});
  MakeMesh(PrimitiveMesh::Cube, Material::Create({0, 1, 0.5f, 1}, Shading::Flat), {1, 0.5f, 0});
  ImageData tex;
  tex.width = 1;
  tex.height = 2;
  tex.rgba = {255, 0, 0, 255, 0, 255, 0, 255};
  const glm::vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  const glm::vec3 front[4] = {{-0.3f, -2, -2}, {0.3f, -2, -2}, {0.3f, -1.4f, -2}, {-0.3f, -1.4f, -2}};
  auto frame = [&] {
    UIMesh world;
    world.AddQuad(front, uvs, {1, 1, 0, 1}, nullptr);
    renderer_->QueueUIMesh(world, true);
    renderer_->QueueUIMesh(ScreenQuad({10, 10}, {30, 40}, Color::White(), &tex), false);
    return Draw();
  };
  renderer_->SetRenderScale(0.5f);
  frame();
  const ImageData before = frame();

  renderer_->ContextLost();
  DeleteEveryGlObject();
  renderer_->ContextRestored();
  frame();
  const ImageData after = frame();
  ASSERT_EQ(after.rgba.size(), before.rgba.size());
  size_t differing = 0;
  for (size_t i = 0; i < before.rgba.size(); ++i) differing += before.rgba[i] != after.rgba[i] ? 1 : 0;
  EXPECT_EQ(differing, 0u);
  ExpectNear(At(after, 20, 35), {255, 0, 0}, "the screen quad's texture", 3);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// The scene keeps at least as many pixels across as a 720-wide phone shows, and only a whole
// divisor of both sides scales it: each of its pixels then covers a square of the screen's.
TEST(RenderScaleTest, TheDefaultDividesOnlyScreensWithPixelsToSpare) {
  struct Case {
    glm::ivec2 screen;
    float scale;
  };
  for (const Case c : {Case{{540, 960}, 1.0f}, Case{{720, 1280}, 1.0f}, Case{{1080, 1920}, 1.0f},
                       Case{{1080, 2400}, 1.0f}, Case{{1284, 2778}, 1.0f}, Case{{1440, 2560}, 0.5f},
                       Case{{1440, 3200}, 0.5f}, Case{{2560, 1440}, 0.5f}, Case{{1441, 2561}, 1.0f},
                       Case{{2160, 3840}, 1.0f / 3.0f}}) {
    const std::string where = std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y);
    const float scale = Renderer::DefaultRenderScale(c.screen);
    EXPECT_FLOAT_EQ(scale, c.scale) << where;
    const int n = int(std::lround(1.0f / scale));
    EXPECT_EQ(SceneTarget::SizeFor(c.screen, scale) * n, c.screen) << where << ": whole squares";
  }
}

}  // namespace
}  // namespace engine
