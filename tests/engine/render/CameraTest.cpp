// Camera maths against the house coordinates: pixels from the bottom left, vertical field of view,
// a camera turned by yaw 180 seeing world -x on the right.
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    Screen::SetSize(1080, 1920);
  }
  void TearDown() override { Engine::Get().Reset(); }

  Camera* MakeCamera(glm::vec3 position, glm::vec3 euler, std::string tag = "Untagged") {
    SceneObject* o = SceneObject::Create("Camera");
    o->SetTag(std::move(tag));
    o->transform().SetPosition(position);
    o->transform().SetEulerAngles(euler);
    return o->AddComponent<Camera>();
  }
};

TEST_F(CameraTest, YawOneEightySeesWorldMinusXOnTheRight) {
  Camera* cam = MakeCamera({0, 1, 0}, {0, 180, 0});
  glm::vec3 ahead = cam->WorldToScreenPoint({0, 1, -10});
  EXPECT_NEAR(ahead.x, 540.0f, 1e-3f);
  EXPECT_NEAR(ahead.y, 960.0f, 1e-3f);
  EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
  glm::vec3 minusX = cam->WorldToScreenPoint({-2, 1, -10});
  glm::vec3 up = cam->WorldToScreenPoint({0, 3, -10});
  EXPECT_GT(minusX.x, 600.0f);
  EXPECT_NEAR(minusX.y, 960.0f, 1e-3f);
  EXPECT_GT(up.y, 1000.0f);
  EXPECT_NEAR(up.x, 540.0f, 1e-3f);
  // Behind the camera: negative distance.
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 1, 4}).z, -4.0f, 1e-4f);
  // A drag to the right of the screen points the ray toward -x.
  EXPECT_LT(cam->ScreenPointToRay({1000, 960}).direction.x, 0.0f);
}

TEST_F(CameraTest, FieldOfViewIsVerticalWhateverTheAspect) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  cam->SetFieldOfView(60.0f);
  // A point 30 degrees above the view axis sits on the top edge.
  const glm::vec3 topEdge{0.0f, std::tan(glm::radians(30.0f)) * 10.0f, 10.0f};
  for (glm::ivec2 size : {glm::ivec2(1080, 1920), glm::ivec2(1920, 1080), glm::ivec2(500, 500)}) {
    Screen::SetSize(size.x, size.y);
    glm::vec3 p = cam->WorldToScreenPoint(topEdge);
    EXPECT_NEAR(p.y, float(size.y), 1e-2f) << size.x << "x" << size.y;
    EXPECT_NEAR(p.x, float(size.x) / 2, 1e-2f) << size.x << "x" << size.y;
  }
}

TEST_F(CameraTest, AWidthFitKeepsTheSidesOnNarrowerScreensAndTheFieldOfViewOnWiderOnes) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  cam->SetFieldOfView(60.0f);
  cam->SetFitWidthAspect(9.0f / 16.0f);
  const float tanV = std::tan(glm::radians(30.0f));
  // On the right edge of a 9:16 screen, and on the top edge of one.
  const glm::vec3 sideEdge{tanV * 9.0f / 16.0f * 10.0f, 0.0f, 10.0f}, topEdge{0.0f, tanV * 10.0f, 10.0f};
  struct Case {
    glm::ivec2 size;
    float sideX;  // where the 9:16 side edge lands, as a share of the width
    float topY;   // where the 9:16 top edge lands, as a share of the height
  };
  for (const Case c : {Case{{1080, 1920}, 1.0f, 1.0f}, Case{{1080, 2400}, 1.0f, 0.5f + 0.5f * 1920.0f / 2400.0f},
                       Case{{1000, 3000}, 1.0f, 0.5f + 0.5f * (1000.0f / 3000.0f) / (9.0f / 16.0f)},
                       Case{{1536, 2048}, 0.5f + 0.5f * (9.0f / 16.0f) / 0.75f, 1.0f}}) {
    Screen::SetSize(c.size.x, c.size.y);
    EXPECT_NEAR(cam->WorldToScreenPoint(sideEdge).x / float(c.size.x), c.sideX, 1e-4f) << c.size.x << "x" << c.size.y;
    EXPECT_NEAR(cam->WorldToScreenPoint(topEdge).y / float(c.size.y), c.topY, 1e-4f) << c.size.x << "x" << c.size.y;
    // Drawing, picking and projecting agree.
    const glm::vec4 clip = cam->projectionMatrix() * glm::vec4(sideEdge, 1.0f);
    EXPECT_NEAR(clip.x / clip.w, 2.0f * c.sideX - 1.0f, 1e-4f);
    const glm::vec3 back = cam->WorldToScreenPoint(cam->ScreenToWorldPoint({100.0f, 200.0f, 7.0f}));
    EXPECT_NEAR(back.x, 100.0f, 1e-2f);
    EXPECT_NEAR(back.y, 200.0f, 1e-2f);
  }
  // Without the fit the field of view is vertical on every screen.
  cam->SetFitWidthAspect(0.0f);
  Screen::SetSize(1080, 2400);
  EXPECT_NEAR(cam->shownFieldOfView(), 60.0f, 1e-4f);
}

TEST_F(CameraTest, ScreenAndWorldRoundTripForTurnedCameras) {
  struct Pose {
    glm::vec3 position, euler;
    float fov;
  };
  const Pose poses[] = {
      {{0, 0, 0}, {0, 0, 0}, 60},        {{0, 5, 8}, {35, 180, 0}, 45}, {{-3, 2, -7}, {10, 90, 5}, 70},
      {{4, 12, 3}, {80, 200, 0}, 30},    {{1, 1, 1}, {-20, 315, 30}, 90},
  };
  const glm::vec3 screens[] = {{540, 960, 5}, {0, 0, 1}, {1080, 1920, 30}, {100, 1500, 12.5f}};
  for (const Pose& pose : poses) {
    Camera* cam = MakeCamera(pose.position, pose.euler);
    cam->SetFieldOfView(pose.fov);
    for (const glm::vec3& s : screens) {
      glm::vec3 world = cam->ScreenToWorldPoint(s);
      glm::vec3 back = cam->WorldToScreenPoint(world);
      EXPECT_NEAR(back.x, s.x, 1e-2f);
      EXPECT_NEAR(back.y, s.y, 1e-2f);
      EXPECT_NEAR(back.z, s.z, 1e-3f);

      // The ray through that pixel starts on the near plane and passes through the world point.
      Ray ray = cam->ScreenPointToRay(glm::vec2(s));
      EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
      glm::vec3 forward = cam->transform().forward();
      EXPECT_NEAR(glm::dot(ray.origin - pose.position, forward), cam->nearClipPlane(), 1e-4f);
      glm::vec3 toPoint = world - ray.origin;
      float along = glm::dot(toPoint, ray.direction);
      EXPECT_GT(along, 0.0f);
      EXPECT_LT(glm::length(toPoint - ray.direction * along), 1e-3f);
    }
    SceneObject::Destroy(&cam->gameObject());
    World::Get().FlushDestroys();
  }
}

TEST_F(CameraTest, MainPrefersTheTaggedCameraAndForgetsDisabledAndDestroyedOnes) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = MakeCamera({}, {});
  EXPECT_EQ(Camera::main(), first);
  Camera* tagged = MakeCamera({}, {}, "MainCamera");
  EXPECT_EQ(Camera::main(), tagged);
  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::main(), first);
  tagged->SetEnabled(true);
  first->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), tagged);
  EXPECT_EQ(Camera::allCameras().size(), 1u);
  // Clearing the world skips OnDisable; the camera must still let go.
  World::Get().Clear();
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_TRUE(Camera::allCameras().empty());
}

}  // namespace
}  // namespace engine
