// Image geometry and canvas meshes: fills, drawing order, transparency groups, sprites and native size.
#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/render/Screenshot.h"
#include "engine/resources/ImageData.h"
#include "engine/resources/Resources.h"
#include "engine/ui/TransparencyGroup.h"
#include "engine/ui/UITweens.h"
#include "helpers/TempFolder.h"
#include "UIFixture.h"

namespace ui_test {
namespace {

using engine::Color;
using engine::FillMethod;
using engine::Image;
using engine::UIMesh;

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Pixels covered by the triangles (each counted once, whatever its winding).
float Area(const UIMesh& mesh) {
  float area = 0.0f;
  for (size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
    const glm::vec2 a(mesh.vertices[i].position), b(mesh.vertices[i + 1].position), c(mesh.vertices[i + 2].position);
    area += std::abs(Cross(b - a, c - a)) * 0.5f;
  }
  return area;
}

PixelBox Bounds(const UIMesh& mesh) {
  PixelBox b{glm::vec2(1e9f), glm::vec2(-1e9f)};
  for (const auto& v : mesh.vertices) {
    b.min = glm::min(b.min, glm::vec2(v.position));
    b.max = glm::max(b.max, glm::vec2(v.position));
  }
  return b;
}

std::shared_ptr<engine::ImageData> Picture(int w, int h) {
  auto img = std::make_shared<engine::ImageData>();
  img->name = "test picture";
  img->width = w;
  img->height = h;
  img->rgba.assign(size_t(w) * h * 4, 255);
  return img;
}

class ImageTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    canvas_ = MakeCanvas();
    // 200 x 100 pixels at the centre of the reference screen: (440, 910) to (640, 1010).
    image_ = MakeImage(canvas_->transform(), "bar", {0, 0}, {200, 100});
  }
  const UIMesh& Build() {
    canvas_->BuildMesh(mesh_);
    return mesh_;
  }
  void Fill(FillMethod method, int origin, float amount, bool clockwise = true) {
    image_->SetType(engine::ImageType::Filled);
    image_->SetFillMethod(method);
    image_->SetFillOrigin(origin);
    image_->SetFillAmount(amount);
    image_->SetFillClockwise(clockwise);
  }

  engine::Canvas* canvas_ = nullptr;
  Image* image_ = nullptr;
  UIMesh mesh_;
};

TEST_F(ImageTest, BarFillsCoverTheirShareFromTheirOrigin) {
  struct Case {
    const char* name;
    FillMethod method;
    int origin;
    PixelBox box;
    glm::vec2 uvLow, uvHigh;  // texture coordinates spanned, u then v (v = 0 at the top)
  };
  const Case cases[] = {
      {"from the left", FillMethod::Horizontal, 0, {{440, 910}, {560, 1010}}, {0.0f, 0.0f}, {0.6f, 1.0f}},
      {"from the right", FillMethod::Horizontal, 1, {{520, 910}, {640, 1010}}, {0.4f, 0.0f}, {1.0f, 1.0f}},
      {"from the bottom", FillMethod::Vertical, 0, {{440, 910}, {640, 970}}, {0.0f, 0.4f}, {1.0f, 1.0f}},
      {"from the top", FillMethod::Vertical, 1, {{440, 950}, {640, 1010}}, {0.0f, 0.0f}, {1.0f, 0.6f}},
  };
  for (const Case& c : cases) {
    Fill(c.method, c.origin, 0.6f);
    const UIMesh& mesh = Build();
    ASSERT_EQ(mesh.vertices.size(), 6u) << c.name;
    const PixelBox b = Bounds(mesh);
    EXPECT_NEAR(b.min.x, c.box.min.x, 1e-3f) << c.name;
    EXPECT_NEAR(b.min.y, c.box.min.y, 1e-3f) << c.name;
    EXPECT_NEAR(b.max.x, c.box.max.x, 1e-3f) << c.name;
    EXPECT_NEAR(b.max.y, c.box.max.y, 1e-3f) << c.name;
    EXPECT_NEAR(Area(mesh), 0.6f * 200 * 100, 0.5f) << c.name;
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const auto& v : mesh.vertices) {
      lo = glm::min(lo, v.uv);
      hi = glm::max(hi, v.uv);
    }
    EXPECT_NEAR(lo.x, c.uvLow.x, 1e-5f) << c.name;
    EXPECT_NEAR(lo.y, c.uvLow.y, 1e-5f) << c.name;
    EXPECT_NEAR(hi.x, c.uvHigh.x, 1e-5f) << c.name;
    EXPECT_NEAR(hi.y, c.uvHigh.y, 1e-5f) << c.name;
  }
  Fill(FillMethod::Horizontal, 0, 0.0f);
  EXPECT_TRUE(Build().vertices.empty());
}

TEST_F(ImageTest, RadialFillSweepsQuartersAndCoversItsShare) {
  struct Case {
    float amount;
    size_t vertices;
    float share;  // of the rectangle's area
  };
  // Quarters end at multiples of 0.25 and pass a corner at odd eighths, whatever the rectangle's shape;
  // 0.3 is one quarter and a wedge to 18 degrees: 0.25 + 0.25 * tan(18 deg) / 2; 0.9 is three quarters
  // and all of the last but a wedge of 36 degrees: 0.75 + 0.25 * (1 - tan(36 deg) / 2).
  const Case cases[] = {{0.0f, 0, 0.0f},      {0.125f, 6, 0.125f},    {0.3f, 12, 0.290615f}, {0.5f, 12, 0.5f},
                        {0.625f, 18, 0.625f}, {0.9f, 24, 0.909182f}, {1.0f, 6, 1.0f}};
  for (const Case& c : cases) {
    Fill(FillMethod::Radial360, 0, c.amount);
    const UIMesh& mesh = Build();
    EXPECT_EQ(mesh.vertices.size(), c.vertices) << c.amount;
    EXPECT_NEAR(Area(mesh) / (200.0f * 100.0f), c.share, 1e-4f) << c.amount;
  }

  // Clockwise from the bottom the first quarter is the lower left; the other way it is the lower right.
  const glm::vec2 centre(540, 960);
  Fill(FillMethod::Radial360, int(engine::Origin360::Bottom), 0.25f, true);
  PixelBox b = Bounds(Build());
  EXPECT_NEAR(b.max.x, centre.x, 1e-3f);
  EXPECT_NEAR(b.max.y, centre.y, 1e-3f);
  Fill(FillMethod::Radial360, int(engine::Origin360::Bottom), 0.25f, false);
  b = Bounds(Build());
  EXPECT_NEAR(b.min.x, centre.x, 1e-3f);
  EXPECT_NEAR(b.max.y, centre.y, 1e-3f);
  Fill(FillMethod::Radial360, int(engine::Origin360::Top), 0.25f, true);
  b = Bounds(Build());
  EXPECT_NEAR(b.min.x, centre.x, 1e-3f);
  EXPECT_NEAR(b.min.y, centre.y, 1e-3f);
}

TEST_F(ImageTest, ChildrenDrawOverParentsAndLaterSiblingsOverEarlierOnes) {
  engine::Component::Destroy(image_);
  auto* parent = MakeImage(canvas_->transform(), "parent", {0, 0}, {100, 100}, {1, 0, 0, 1});
  MakeImage(parent->transform(), "child", {0, 0}, {50, 50}, {0, 1, 0, 1});
  auto* sibling = MakeImage(canvas_->transform(), "sibling", {0, 0}, {100, 100}, {0, 0, 1, 1});
  auto* hidden = MakeImage(canvas_->transform(), "hidden", {0, 0}, {10, 10}, {1, 1, 0, 1});
  hidden->gameObject().SetActive(false);
  auto* off = MakeImage(sibling->transform(), "off", {0, 0}, {10, 10}, {1, 0, 1, 1});
  off->SetEnabled(false);
  Frame();  // the destroyed bar goes at the end of the frame

  auto order = [this] {
    std::vector<std::string> names;
    const UIMesh& mesh = Build();
    for (size_t i = 0; i < mesh.vertices.size(); i += 6) {
      const Color c = mesh.vertices[i].color;
      names.push_back(c.r == 1 && c.g == 0 ? "red" : c.g == 1 ? "green" : "blue");
    }
    return names;
  };
  EXPECT_EQ(order(), (std::vector<std::string>{"red", "green", "blue"}));
  sibling->transform().SetAsFirstSibling();
  EXPECT_EQ(order(), (std::vector<std::string>{"blue", "red", "green"}));
}

TEST_F(ImageTest, TransparencyGroupsMultiplyIntoVertexAlpha) {
  engine::Component::Destroy(image_);
  auto* outer = MakeRect(canvas_->transform(), "outer", {0, 0}, {1, 1}, glm::vec2(0.5f), {}, {});
  outer->gameObject().AddComponent<engine::TransparencyGroup>()->SetAlpha(0.5f);
  auto* inner = MakeRect(outer->transform(), "inner", {0, 0}, {1, 1}, glm::vec2(0.5f), {}, {});
  auto* innerGroup = inner->gameObject().AddComponent<engine::TransparencyGroup>();
  innerGroup->SetAlpha(0.5f);
  MakeImage(inner->transform(), "faded", {0, 0}, {10, 10}, {1, 1, 1, 0.8f});
  MakeImage(canvas_->transform(), "outside", {0, 0}, {10, 10}, {1, 1, 1, 0.8f});
  Frame();

  const UIMesh& mesh = Build();
  ASSERT_EQ(mesh.vertices.size(), 12u);
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(mesh.vertices[i].color.a, 0.2f, 1e-6f);
  for (int i = 6; i < 12; ++i) EXPECT_NEAR(mesh.vertices[i].color.a, 0.8f, 1e-6f);

  innerGroup->SetEnabled(false);  // a disabled group no longer fades
  EXPECT_NEAR(Build().vertices[0].color.a, 0.4f, 1e-6f);
  innerGroup->SetEnabled(true);
  innerGroup->SetAlpha(0.0f);  // nothing at all under a fully transparent group
  EXPECT_EQ(Build().vertices.size(), 6u);
  // Nor for an image whose own colour is wholly transparent (a touch area): it would blend every
  // pixel it covers for no change. The touch tests walk through such an area over the play screen.
  innerGroup->SetAlpha(1.0f);
  MakeImage(canvas_->transform(), "touch area", {0, 0}, {1080, 1920}, {0, 0, 0, 0});
  EXPECT_EQ(Build().vertices.size(), 12u);
}

TEST_F(ImageTest, TweensFillTheBarAndFadeTheGroupFromWhereTheyAreWhenTheyBegin) {
  Fill(FillMethod::Horizontal, 0, 0.2f);
  auto* group = image_->gameObject().AddComponent<engine::TransparencyGroup>();
  engine::DOFillAmount(*image_, 1.0f, 0.2f).SetDelay(0.1f);
  engine::DOFade(*group, 0.0f, 0.2f).SetEase(engine::Ease::Linear);
  Frame();
  image_->SetFillAmount(0.5f);  // changed before the delayed tween begins: that is where it starts
  for (int i = 0; i < 7; ++i) Frame();  // a little past the delay
  const float early = image_->fillAmount();
  EXPECT_GT(early, 0.5f);
  EXPECT_LT(early, 1.0f);
  EXPECT_LT(group->alpha(), 1.0f);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(image_->fillAmount(), 1.0f);
  EXPECT_EQ(group->alpha(), 0.0f);
  EXPECT_TRUE(Build().vertices.empty());
}

TEST_F(ImageTest, PlainAndSpriteImagesAndNativeSize) {
  image_->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
  const UIMesh& plain = Build();
  ASSERT_EQ(plain.commands.size(), 1u);
  EXPECT_EQ(plain.commands[0].texture, nullptr);
  EXPECT_EQ(plain.vertices[0].color, (Color{0.2f, 0.4f, 0.6f, 1.0f}));

  auto picture = Picture(64, 32);
  image_->SetSprite(picture);
  const UIMesh& sprite = Build();
  ASSERT_EQ(sprite.commands.size(), 1u);
  EXPECT_EQ(sprite.commands[0].texture, picture.get());
  EXPECT_EQ(sprite.vertices[0].uv, glm::vec2(0, 1));  // bottom-left corner, bottom row of the picture

  auto* rect = image_->gameObject().GetComponent<engine::UIRect>();
  rect->SetAnchors({0, 0}, {1, 1});  // stretched over the whole screen
  image_->SetNativeSize();
  EXPECT_EQ(rect->size(), glm::vec2(64, 32));
}

TEST_F(ImageTest, ASpriteWithAnOutlineIsDrawnOnlyThereWithTheQuadsMapping) {
  auto picture = Picture(64, 32);
  picture->outline = engine::ImageOutline{
      {glm::vec2{0.25f, 0.0f}, {0.75f, 0.0f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {0.75f, 1.0f}, {0.25f, 1.0f}, {0.0f, 0.5f},
       {0.0f, 0.5f}},
      0.75f};
  image_->SetSprite(picture);
  const UIMesh& mesh = Build();
  ASSERT_EQ(mesh.commands.size(), 1u);
  ASSERT_EQ(mesh.vertices.size(), 18u) << "three quads' worth, so the renderer regroups it in pairs";
  EXPECT_NEAR(Area(mesh), 0.75f * 200.0f * 100.0f, 0.5f);
  // The rectangle runs from (440, 910) to (640, 1010); v = 0 is its top.
  for (const auto& v : mesh.vertices) {
    EXPECT_NEAR(v.uv.x, (v.position.x - 440.0f) / 200.0f, 1e-5f);
    EXPECT_NEAR(v.uv.y, 1.0f - (v.position.y - 910.0f) / 100.0f, 1e-5f);
  }
  // A part filled (a bar going down) keeps the quad.
  Fill(FillMethod::Horizontal, 0, 0.5f);
  EXPECT_EQ(Build().vertices.size(), 6u);
}

TEST_F(ImageTest, SpritesLoadByResourcePathAndAMissingOneIsWarnedAbout) {
  testing_support::TempFolder folder;
  std::filesystem::create_directories(folder.path() / "Atlas" / "UI");
  ASSERT_TRUE(engine::SavePng(*Picture(4, 2), folder.path() / "Atlas" / "UI" / "btn_green.png"));
  engine::Resources::SetRoot(folder.path());

  image_->SetSprite("Atlas/UI/btn_green");
  ASSERT_TRUE(image_->sprite());
  EXPECT_EQ(image_->sprite()->width, 4);

  engine::LogCapture log;
  image_->SetSprite("Atlas/UI/no_such_sprite");
  EXPECT_FALSE(image_->sprite());
  EXPECT_TRUE(log.HasPart(engine::LogLevel::Warning, "Atlas/UI/no_such_sprite"));
  EXPECT_EQ(Build().commands[0].texture, nullptr);
  engine::Resources::ClearCache();
}

}  // namespace
}  // namespace ui_test
