// Texts: line breaks, wrapping, alignment in the rectangle, rich-text colours in the mesh, the glyph atlas.
#include <algorithm>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/ImageData.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "UIFixture.h"

namespace ui_test {
namespace {

using engine::HorizontalWrap;
using engine::TextAnchor;
using engine::TextLayout;
using engine::TextStyle;

PixelBox GlyphBounds(const TextLayout& layout) {
  PixelBox b{glm::vec2(1e9f), glm::vec2(-1e9f)};
  for (const auto& g : layout.glyphs()) {
    b.min = glm::min(b.min, g.min);
    b.max = glm::max(b.max, g.max);
  }
  return b;
}

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font_ = engine::Font::Default();
    ASSERT_NE(font_, nullptr) << "the DejaVu Sans font file is needed";
  }
  TextLayout Lay(const std::string& text, engine::Rect rect, TextAnchor align = TextAnchor::UpperLeft,
                 HorizontalWrap wrap = HorizontalWrap::Wrap) {
    TextStyle style;
    style.fontSize = 40.0f;
    style.bakePixels = 40;
    style.alignment = align;
    style.wrap = wrap;
    TextLayout layout;
    layout.Build(text, style, rect, *font_);
    return layout;
  }
  engine::Font* font_ = nullptr;
};

TEST_F(TextLayoutTest, LineBreaksAndWrapping) {
  const engine::Rect wide{{0, 0}, {2000, 400}};
  EXPECT_EQ(Lay("one\ntwo", wide).lineCount(), 2);
  EXPECT_EQ(Lay("one\r\ntwo\n\nfour", wide).lineCount(), 4);

  std::set<float> rows;
  const TextLayout two = Lay("one\ntwo", wide);
  for (const auto& g : two.glyphs()) rows.insert(std::round(g.min.y));
  EXPECT_GE(rows.size(), 2u);

  // A sentence in a 300-unit column wraps at spaces and stays inside the column.
  const engine::Rect column{{0, 0}, {300, 600}};
  const std::string sentence = "Rescue every person on the third floor before the fire spreads";
  TextLayout wrapped = Lay(sentence, column);
  EXPECT_GE(wrapped.lineCount(), 3);
  EXPECT_LE(GlyphBounds(wrapped).max.x, 300.0f);
  EXPECT_LE(wrapped.preferredSize().x, 300.0f);
  EXPECT_EQ(Lay(sentence, column, TextAnchor::UpperLeft, HorizontalWrap::Overflow).lineCount(), 1);
  EXPECT_GT(GlyphBounds(Lay(sentence, column, TextAnchor::UpperLeft, HorizontalWrap::Overflow)).max.x, 300.0f);

  // A word wider than the column is broken inside the word rather than overflowing.
  TextLayout word = Lay("Extinguishing", {{0, 0}, {120, 600}});
  EXPECT_GE(word.lineCount(), 2);
  EXPECT_LE(GlyphBounds(word).max.x, 120.0f);
  EXPECT_EQ(Lay("", wide).lineCount(), 0);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInItsRectangle) {
  // A 600 x 300 rectangle centred on the origin; 40-unit glyphs.
  const engine::Rect r{{-300, -150}, {600, 300}};
  const float slack = 12.0f;  // side bearings and the space between the line box and the ink
  for (int a = 0; a < 9; ++a) {
    const auto align = TextAnchor(a);
    const PixelBox b = GlyphBounds(Lay("Hold\nthe hose", r, align));
    const int column = a % 3, row = a / 3;
    if (column == 0) EXPECT_NEAR(b.min.x, r.min.x, slack) << a;
    if (column == 1) EXPECT_NEAR((b.min.x + b.max.x) * 0.5f, 0.0f, slack) << a;
    if (column == 2) EXPECT_NEAR(b.max.x, r.max().x, slack) << a;
    EXPECT_LE(b.max.y, r.max().y) << a;
    EXPECT_GE(b.min.y, r.min.y) << a;
    if (row == 0) EXPECT_NEAR(b.max.y, r.max().y, slack) << a;
    if (row == 1) EXPECT_NEAR((b.min.y + b.max.y) * 0.5f, 0.0f, slack) << a;
    if (row == 2) EXPECT_NEAR(b.min.y, r.min.y, slack) << a;
  }
}

TEST_F(TextLayoutTest, AMissingFontFileIsAnErrorNamingIt) {
  engine::LogCapture log;
  EXPECT_EQ(engine::Font::Load("/no/such/font.ttf"), nullptr);
  EXPECT_TRUE(log.HasPart(engine::LogLevel::Error, "/no/such/font.ttf"));
}

class TextTest : public UITest {};

TEST_F(TextTest, RichTextColoursReachTheVerticesAndTheAtlasVersionRises) {
  engine::Canvas* canvas = MakeCanvas();
  engine::UIRect* rect = MakeRect(canvas->transform(), "gold", glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), {},
                                  {600, 100});
  auto* text = rect->gameObject().AddComponent<engine::Text>();
  text->SetFontSize(47);  // a size no other test bakes, so its glyphs are new to the atlas
  text->SetColor({1, 1, 1, 1});
  text->SetText("A<color=#FF0000>B</color>C");
  EXPECT_FALSE(text->raycastTarget());

  engine::UIMesh mesh;
  const auto& pages = engine::Font::Default()->pages();
  const uint32_t before = pages.empty() ? 0 : pages.back()->version;
  canvas->BuildMesh(mesh);
  ASSERT_EQ(mesh.vertices.size(), 18u);
  ASSERT_EQ(mesh.commands.size(), 1u);  // one atlas page, one draw
  EXPECT_EQ(mesh.commands[0].texture, engine::Font::Default()->pages().back().get());
  EXPECT_EQ(mesh.vertices[0].color, (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(mesh.vertices[6].color, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(mesh.vertices[12].color, (engine::Color{1, 1, 1, 1}));
  const uint32_t after = pages.back()->version;
  EXPECT_GT(after, before);

  // A steady frame bakes nothing new; a new size does.
  canvas->BuildMesh(mesh);
  EXPECT_EQ(pages.back()->version, after);
  text->SetFontSize(53);
  canvas->BuildMesh(mesh);
  EXPECT_GT(pages.back()->version, after);

  // Glyphs are laid out at the font size in canvas units: smaller on a smaller screen, same shape.
  text->SetText("H");
  canvas->BuildMesh(mesh);
  const float tall = mesh.vertices[2].position.y - mesh.vertices[0].position.y;
  SetScreen(540, 960);
  Frame();
  canvas->BuildMesh(mesh);
  EXPECT_NEAR(mesh.vertices[2].position.y - mesh.vertices[0].position.y, tall * 0.5f, 1.5f);
}

TEST_F(TextTest, AMeasureAfterANewTextIsTheNewTexts) {
  engine::Canvas* canvas = MakeCanvas();
  engine::UIRect* rect = MakeRect(canvas->transform(), "pay", glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), {},
                                  {900, 100});
  auto* text = rect->gameObject().AddComponent<engine::Text>();
  text->SetFontSize(40);
  text->SetHorizontalOverflow(HorizontalWrap::Overflow);
  text->SetText("+7");
  engine::UIMesh mesh;
  canvas->BuildMesh(mesh);
  const float short_width = text->preferredSize().x;
  // Measured before the next draw, as a layout that places its neighbours by the text does.
  text->SetText("+70909");
  EXPECT_GT(text->preferredSize().x, short_width * 2.0f);
  canvas->BuildMesh(mesh);
  const float drawn = text->preferredSize().x;
  text->SetText("+7");
  text->SetText("+70909");
  EXPECT_FLOAT_EQ(text->preferredSize().x, drawn) << "measured at the scale it is drawn at";
}

}  // namespace
}  // namespace ui_test
