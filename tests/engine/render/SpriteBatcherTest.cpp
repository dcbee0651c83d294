// Screen quads regrouped into fewer draws: overlapping quads keep their order, the rest join their
// texture's earlier run, and what is not a run of quads is left whole.
#include "engine/render/SpriteBatcher.h"

#include <gtest/gtest.h>

#include <random>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/resources/ImageData.h"

namespace engine {
namespace {

const ImageData kPanel{}, kFont{}, kIcon{};

struct Quads {
  std::vector<UIVertex> vertices;
  std::vector<SpriteRun> runs;

  // A quad from (x0, y0) to (x1, y1); its colour's red channel numbers it, so the tests can follow it.
  void Add(const ImageData* texture, float x0, float y0, float x1, float y1) {
    const auto first = uint32_t(vertices.size());
    const glm::vec3 c[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    const float id = float(first / 6);
    for (int i : {0, 1, 2, 0, 2, 3}) vertices.push_back({c[i], {0, 0}, {id, 0, 0, 1}});
    if (!runs.empty() && runs.back().texture == texture) {
      runs.back().count += 6;
    } else {
      runs.push_back({texture, first, 6, true});
    }
  }
  // The quads' numbers in drawing order, and each one's texture.
  std::vector<int> Order() const {
    std::vector<int> ids;
    for (size_t v = 0; v < vertices.size(); v += 6) ids.push_back(int(vertices[v].color.r));
    return ids;
  }
};

TEST(SpriteBatcherTest, QuadsJoinTheirTexturesRunUnlessSomethingBetweenOverlapsThem) {
  struct Case {
    const char* name;
    // Three quads in order (panel, font, panel) and where the second and third are.
    float fontX, thirdX;
    size_t runs;
    std::vector<int> order;
  } cases[] = {
      // Two panels and a label over neither: the panels are drawn together.
      {"nothing overlaps", 200, 400, 2, {0, 2, 1}},
      // The label is on the second panel: it must stay over it.
      {"the label is over the second panel", 400, 400, 3, {0, 1, 2}},
      // The label is on the first panel: the second panel may still join the first.
      {"the label is over the first panel", 0, 400, 2, {0, 2, 1}},
      // Boxes that only touch share no pixel.
      {"the second panel touches the label", 200, 300, 2, {0, 2, 1}},
  };
  for (const Case& c : cases) {
    Quads q;
    q.Add(&kPanel, 0, 0, 100, 100);
    q.Add(&kFont, c.fontX, 0, c.fontX + 100, 100);
    q.Add(&kPanel, c.thirdX, 0, c.thirdX + 100, 100);
    SpriteBatcher().Batch(q.vertices, q.runs, 0);
    EXPECT_EQ(q.runs.size(), c.runs) << c.name;
    EXPECT_EQ(q.Order(), c.order) << c.name;
    uint32_t next = 0;
    for (const SpriteRun& run : q.runs) {
      EXPECT_EQ(run.first, next) << c.name;
      next += run.count;
    }
    EXPECT_EQ(next, q.vertices.size()) << c.name;
  }
}

TEST(SpriteBatcherTest, EveryOverlappingPairKeepsItsOrderInARandomScreen) {
  std::mt19937 rng(7);
  const ImageData* textures[] = {&kPanel, &kFont, &kIcon, nullptr};
  for (int screen = 0; screen < 50; ++screen) {
    Quads q;
    std::uniform_real_distribution<float> pos(0, 1000), size(5, 200);
    for (int i = 0; i < 40; ++i) {
      const float x = pos(rng), y = pos(rng);
      q.Add(textures[rng() % 4], x, y, x + size(rng), y + size(rng));
    }
    const Quads before = q;
    SpriteBatcher().Batch(q.vertices, q.runs, 0);
    ASSERT_EQ(q.vertices.size(), before.vertices.size());
    EXPECT_LE(q.runs.size(), before.runs.size());

    std::vector<int> place(40);
    const std::vector<int> order = q.Order();
    for (int i = 0; i < 40; ++i) place[size_t(order[size_t(i)])] = i;
    auto box = [&](int id) { return std::pair(glm::vec2(before.vertices[size_t(id) * 6].position),
                                              glm::vec2(before.vertices[size_t(id) * 6 + 2].position)); };
    for (int a = 0; a < 40; ++a) {
      for (int b = a + 1; b < 40; ++b) {
        const auto [aMin, aMax] = box(a);
        const auto [bMin, bMax] = box(b);
        const bool overlap = aMin.x < bMax.x && bMin.x < aMax.x && aMin.y < bMax.y && bMin.y < aMax.y;
        if (overlap) EXPECT_LT(place[size_t(a)], place[size_t(b)]) << "screen " << screen << ": " << a << " and " << b;
      }
    }
    // Each quad is drawn with its own texture.
    for (const SpriteRun& run : q.runs) {
      for (uint32_t v = run.first; v < run.first + run.count; v += 6) {
        const int id = int(q.vertices[v].color.r);
        const auto& original = *std::find_if(before.runs.begin(), before.runs.end(), [&](const SpriteRun& r) {
          return uint32_t(id) * 6 >= r.first && uint32_t(id) * 6 < r.first + r.count;
        });
        EXPECT_EQ(run.texture, original.texture);
      }
    }
  }
}

TEST(SpriteBatcherTest, WorldQuadsAreJudgedWhereTheyLandOnTheScreen) {
  // An eye at the origin looking down -z over a 100 x 100 screen.
  const glm::mat4 viewProjection = glm::perspective(glm::radians(90.0f), 1.0f, 0.1f, 100.0f);
  auto quad = [](Quads& q, const ImageData* texture, glm::vec3 centre, float half) {
    const auto first = uint32_t(q.vertices.size());
    const glm::vec3 c[4] = {centre + glm::vec3(-half, -half, 0), centre + glm::vec3(half, -half, 0),
                            centre + glm::vec3(half, half, 0), centre + glm::vec3(-half, half, 0)};
    for (int i : {0, 1, 2, 0, 2, 3}) q.vertices.push_back({c[i], {0, 0}, {float(first / 6), 0, 0, 1}});
    if (!q.runs.empty() && q.runs.back().texture == texture) {
      q.runs.back().count += 6;
    } else {
      q.runs.push_back({texture, first, 6, false});
    }
  };
  struct Case {
    const char* name;
    glm::vec3 second;  // where the font quad is; the panels are at (-5, 0, -10) and (5, 0, -10)
    size_t runs;
  } cases[] = {
      // Far from the second panel in the world but in front of it on the screen: it stays over it.
      {"in front of the second panel", {1, 0, -2}, 3},
      {"off to the side, over nothing", {0, 8, -10}, 2},
      // Partly behind the eye: it may cover any pixel, so nothing moves past it.
      {"beside the eye", {0, 0, 0.5f}, 3},
  };
  for (const Case& c : cases) {
    Quads q;
    quad(q, &kPanel, {-5, 0, -10}, 1);
    quad(q, &kFont, c.second, 1);
    quad(q, &kPanel, {5, 0, -10}, 1);
    SpriteBatcher().BatchInWorld(q.vertices, q.runs, 0, viewProjection, {100, 100});
    EXPECT_EQ(q.runs.size(), c.runs) << c.name;
    EXPECT_FALSE(q.runs[0].screen) << c.name;
  }
}

TEST(SpriteBatcherTest, EarlierRunsAndRunsThatAreNotQuadsStayAsTheyAre) {
  Quads q;
  q.Add(&kIcon, 0, 0, 10, 10);  // a world run, before the screen's
  q.Add(&kPanel, 0, 0, 100, 100);
  // Three loose vertices under a texture: not quads, kept whole and in place against what overlaps them.
  const auto first = uint32_t(q.vertices.size());
  for (glm::vec3 p : {glm::vec3(70, 70, 0), glm::vec3(90, 70, 0), glm::vec3(70, 90, 0)}) {
    q.vertices.push_back({p, {0, 0}, {99, 0, 0, 1}});
  }
  q.runs.push_back({&kFont, first, 3, true});
  q.Add(&kPanel, 60, 60, 160, 160);  // over the loose triangle
  const std::vector<UIVertex> world(q.vertices.begin(), q.vertices.begin() + 6);

  SpriteBatcher().Batch(q.vertices, q.runs, 1);
  ASSERT_EQ(q.runs.size(), 4u);
  EXPECT_EQ(q.runs[0].texture, &kIcon);
  EXPECT_EQ(q.runs[0].count, 6u);
  EXPECT_EQ(q.runs[2].texture, &kFont);
  EXPECT_EQ(q.runs[2].count, 3u);
  EXPECT_EQ(q.vertices[q.runs[2].first].color.r, 99.0f);
  EXPECT_EQ(q.vertices[0].position, world[0].position);
}

}  // namespace
}  // namespace engine
