// Material resources: the fields, the shared cache, and errors that name the file at fault.
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Screenshot.h"
#include "engine/resources/Resources.h"
#include "helpers/TempFolder.h"

namespace engine {
namespace {

// Checks material loading end to end with real files: each test writes JSON into a temporary
// resource root, loads it by a path without extension, then looks at the returned object and at
// the captured log. The material cache is shared by the whole process, so it is cleared on both
// sides of a test, or a material from an earlier root could answer for the same path. The outcomes
// kept apart are a missing file (null, no error), a malformed one (null, one error) and a missing
// texture (a usable material, one error naming both). The last test follows a material path
// through template parsing.
class MaterialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    Material::ClearCache();
    Resources::SetRoot(root_.path());
    RegisterRenderComponents();
    std::filesystem::create_directories(root_.path() / "Materials");
    std::filesystem::create_directories(root_.path() / "Sprites");
    // A real one-pixel PNG, so that "Sprites/White" resolves to a file and its width of 1 shows
    // that this image was loaded.
    ImageData white;
    white.width = white.height = 1;
    white.rgba = {255, 255, 255, 255};
    ASSERT_TRUE(SavePng(white, root_.path() / "Sprites/White.png"));
  }
  // Runs before the fixture's members are destroyed, so the temporary folder still exists while
  // the engine and cache let go of what came from it.
  void TearDown() override {
    Engine::Get().Reset();
    Material::ClearCache();
  }
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the next Load. The folder in the path must already exist: a failed open goes unreported
  // here.
  void Write(const std::string& path, const std::string& text) {
    std::ofstream(root_.path() / path) << text;
  }
  std::string FileOf(const std::string& path) const { return (root_.path() / path).string(); }

  testing_support::TempFolder root_;
  LogCapture log_;
};

TEST_F(MaterialTest, ReadsEveryFieldAndIsSharedPerPath) {
  // A generated material's mark is read past.
  Write("Materials/Glass.json", R"({"generated": "written by scripts/make-materials.py", "color": "#3366CC80",
                                    "texture": "Sprites/White", "transparent": true, "shading": "unlit"})");
  Write("Materials/Plain.json", "{}");
  auto glass = Material::Load("Materials/Glass");
  ASSERT_TRUE(glass);
  // Hex CC is 204, and 204 / 255 = 0.8; the alpha pair 80 is 128, about 0.502.
  EXPECT_NEAR(glass->color().b, 0.8f, 1e-3f);
  EXPECT_NEAR(glass->color().a, 128.0f / 255.0f, 1e-3f);
  ASSERT_TRUE(glass->texture());
  EXPECT_EQ(glass->texture()->width, 1);
  EXPECT_TRUE(glass->transparent());
  EXPECT_EQ(glass->shading(), Shading::Unlit);
  EXPECT_EQ(glass->name(), "Materials/Glass");
  // One object for the path: a tint set through one renderer shows on all of them.
  EXPECT_EQ(Material::Load("Materials/Glass"), glass);

  auto plain = Material::Load("Materials/Plain");
  ASSERT_TRUE(plain);
  // An empty object is a valid material, so these four checks pin the default of each field.
  EXPECT_EQ(plain->color(), Color::White());
  EXPECT_FALSE(plain->texture());
  EXPECT_FALSE(plain->transparent());
  EXPECT_EQ(plain->shading(), Shading::Toon);
  EXPECT_EQ(log_.CountLevel(LogLevel::Error), 0);
}

TEST_F(MaterialTest, AMissingMaterialIsNullAndQuiet) {
  EXPECT_EQ(Material::Load("Materials/Nowhere"), nullptr);
  EXPECT_EQ(log_.CountLevel(LogLevel::Error), 0);
}

TEST_F(MaterialTest, MalformedMaterialsAreRejectedWithTheFileAndFieldNamed) {
  struct Case {
    const char* text;
    const char* mentions;  // besides the file name
  };
  // The first text lacks its closing brace and fails as JSON; the last is valid JSON, but an array
  // where an object is needed.
  const Case cases[] = {
      {R"({"color": "#33")", "not valid JSON"},
      {R"({"color": "pink"})", "'color'"},
      {R"({"transparent": "yes"})", "'transparent'"},
      {R"({"shading": "glossy"})", "toon, flat, unlit"},
      {R"({"colour": "#FF0000"})", "unknown field 'colour'"},
      {R"({"generated": 1})", "'generated'"},
      {R"(["#FF0000"])", "JSON object"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each case takes a new name, Bad0 to Bad6, because a rejected path is remembered and a reused
    // one would not report its new text.
    std::string path = "Materials/Bad" + std::to_string(n++);
    Write(path + ".json", c.text);
    log_.Clear();
    EXPECT_EQ(Material::Load(path), nullptr) << c.text;
    // Stops the test on a wrong count, since back() on an empty log would be undefined.
    ASSERT_EQ(log_.CountLevel(LogLevel::Error), 1) << c.text;
    // Refers into the captured log, so it is read before the second Load, which could add an
    // entry.
    const std::string& line = log_.entries().back().text;
    EXPECT_NE(line.find(FileOf(path + ".json")), std::string::npos) << line;
    EXPECT_NE(line.find(c.mentions), std::string::npos) << line;
    // Reported once, not again for every object that names it.
    EXPECT_EQ(Material::Load(path), nullptr);
    EXPECT_EQ(log_.CountLevel(LogLevel::Error), 1) << c.text;
  }
}

TEST_F(MaterialTest, AMissingTextureIsLoggedWithBothNamesAndTheColourStillDraws) {
  Write("Materials/Sign.json", R"({"color": "#FF0000", "texture": "Sprites/Gone"})");
  auto sign = Material::Load("Materials/Sign");
  ASSERT_TRUE(sign);
  EXPECT_FALSE(sign->texture());
  // The extra parentheses keep the macro from splitting the braced colour at its commas.
  EXPECT_EQ(sign->color(), (Color{1, 0, 0, 1}));
  EXPECT_TRUE(log_.HasPart(LogLevel::Error, FileOf("Materials/Sign.json") + ": texture 'Sprites/Gone'"));
}

TEST_F(MaterialTest, TemplatesNameTheirMaterialAndAWrongPathFailsTheTemplate) {
  Write("Materials/Red.json", R"({"color": "#FF0000", "shading": "flat"})");
  std::string error;
  auto good = Template::Parse(
      R"({"name": "Box", "components": [{"type": "MeshRenderer", "mesh": "Sphere", "material": "Materials/Red"}]})",
      "Box.json", &error);
  ASSERT_TRUE(good) << error;
  SceneObject* box = good->Instantiate();
  auto* r = box->GetComponent<MeshRenderer>();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->mesh(), PrimitiveMesh::Sphere);
  // Compares pointers: the template's renderer holds the cached object itself, not an equal copy.
  EXPECT_EQ(r->sharedMaterial(), Material::Load("Materials/Red"));

  // The fault sits in a child, so the message must give the object's path, Box/Lid, besides the
  // template file and the material. Load alone is quiet about a missing material; here it fails
  // the parse.
  auto bad = Template::Parse(
      R"({"name": "Box", "children": [{"name": "Lid", "components": [{"type": "MeshRenderer", "material": "Materials/Nope"}]}]})",
      "Crate.json", &error);
  EXPECT_FALSE(bad);
  EXPECT_NE(error.find("Crate.json"), std::string::npos) << error;
  EXPECT_NE(error.find("Box/Lid"), std::string::npos) << error;
  EXPECT_NE(error.find("Materials/Nope"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
