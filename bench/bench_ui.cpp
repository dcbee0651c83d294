// Cost of building a busy screen canvas's mesh (200 images, 50 texts), the heap blocks a steady build
// takes (goal: none), and the cost of finding the touched element on that canvas.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/ImageData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TransparencyGroup.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIMesh.h"
#include "engine/ui/UIRect.h"

#include "AllocationCounter.h"

namespace {

using engine::SceneObject;

// Two benchmarks share one fixture. Screen grows a tree of elements through Element, the canvas
// first, then the panels, then the icons and labels under each panel, runs one frame and hands the
// result to the benchmark. One benchmark rebuilds the same UIMesh over and over, the other casts
// touch points at the elements. Each compares the allocation count before and after its loop and
// divides the difference by its own tally of rounds.
engine::UIRect* Element(engine::Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                        glm::vec2 size) {
  auto* rect = SceneObject::Create(name, &parent)->AddComponent<engine::UIRect>();
  rect->SetAnchors(anchor, anchor);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return rect;
}

// A shop-like screen: ten panels (one fading), each with twenty icons and five labels in rich text.
struct Screen {
  engine::Canvas* canvas = nullptr;
  std::shared_ptr<engine::ImageData> sprite = std::make_shared<engine::ImageData>();

  Screen() {
    engine::Log::SetEchoToStderr(false);
    // The engine is one shared instance, so each Screen resets it on the way in and again on the
    // way out.
    engine::Engine::Get().Reset();
    sprite->name = "icon";
    sprite->width = sprite->height = 64;
    sprite->rgba.assign(64 * 64 * 4, 255);
    canvas = SceneObject::Create("Canvas")->AddComponent<engine::Canvas>();
    for (int p = 0; p < 10; ++p) {
      // Panels step down by 170 and are 160 high, which leaves a gap of 10: panel 0 sits at -100
      // and panel 9 at -1630.
      engine::UIRect* panel = Element(canvas->transform(), fmt::format("Panel{}", p), {0.5f, 1.0f},
                                      {0.0f, -100.0f - 170.0f * float(p)}, {1000.0f, 160.0f});
      if (p == 3) panel->gameObject().AddComponent<engine::TransparencyGroup>()->SetAlpha(0.5f);
      for (int i = 0; i < 20; ++i) {
        engine::UIRect* icon = Element(panel->transform(), fmt::format("Icon{}", i), {0.0f, 0.5f},
                                       {30.0f + 48.0f * float(i), 0.0f}, {44.0f, 44.0f});
        auto* image = icon->gameObject().AddComponent<engine::Image>();
        image->SetSprite(sprite);
        // Icons 0 and 10 fill radially, 5 and 15 horizontally, so 40 of the 200 images are of the
        // filled type.
        if (i % 5 == 0) {
          image->SetType(engine::ImageType::Filled);
          image->SetFillMethod(i % 10 == 0 ? engine::FillMethod::Radial360 : engine::FillMethod::Horizontal);
          image->SetFillAmount(0.7f);
        }
      }
      for (int t = 0; t < 5; ++t) {
        engine::UIRect* label = Element(panel->transform(), fmt::format("Label{}", t), {0.0f, 1.0f},
                                        {100.0f + 200.0f * float(t), -30.0f}, {190.0f, 50.0f});
        auto* text = label->gameObject().AddComponent<engine::Text>();
        text->SetFontSize(32);
        // The second label of panel 0 reads Lv.1 and then 200 inside the colour tag.
        text->SetText(fmt::format("Lv.{} <color=#FFD700>{}</color>", p + 1, 100 * (t + 1)));
      }
    }
    engine::Engine::Get().RunFrame(1.0f / 60.0f);
  }
  ~Screen() { engine::Engine::Get().Reset(); }
};

void BM_CanvasBuildMesh(benchmark::State& state) {
  Screen screen;
  engine::UIMesh mesh;
  // The first builds bake the glyphs and size the buffers; steady frames reuse both.
  for (int i = 0; i < 3; ++i) screen.canvas->BuildMesh(mesh);
  // Counting starts here, so what the warm-up builds allocate stays out of the result.
  const uint64_t before = bench::AllocationCount();
  int64_t builds = 0;
  for (auto _ : state) {
    screen.canvas->BuildMesh(mesh);
    benchmark::DoNotOptimize(mesh.vertices.data());
    ++builds;
  }
  // Taken before the counters are filled, because adding entries to that map allocates too.
  const uint64_t news = bench::AllocationCount() - before;
  state.counters["vertices"] = double(mesh.vertices.size());
  state.counters["draws"] = double(mesh.commands.size());
  state.counters["allocs_per_build"] = builds ? double(news) / double(builds) : 0.0;
}
BENCHMARK(BM_CanvasBuildMesh)->Unit(benchmark::kMicrosecond);

void BM_RaycastTopMost(benchmark::State& state) {
  Screen screen;
  engine::UIEventSystem events;
  const glm::vec2 points[4] = {{100, 1820}, {540, 960}, {900, 300}, {5, 5}};
  int k = 0;
  const uint64_t before = bench::AllocationCount();
  int64_t casts = 0;
  for (auto _ : state) {
    // The mask walks the indexes 0, 1, 2, 3 and back to 0. This works because the number of points
    // is a power of two, so resizing the array means changing the mask.
    benchmark::DoNotOptimize(events.Raycast(points[k++ & 3]));
    ++casts;
  }
  state.counters["allocs_per_cast"] = casts ? double(bench::AllocationCount() - before) / double(casts) : 0.0;
}
BENCHMARK(BM_RaycastTopMost)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
