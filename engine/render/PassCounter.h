// Counts the pixels each of the frame's passes rasterises and writes, with occlusion queries: what a
// frame's overdraw is made of. The renderer calls Begin and End around each pass while a counter is
// set (Renderer::SetPassCounter); with none set it costs nothing. Counting frames are for tools and
// benchmarks, not for play: a frame counting what it rasterises draws nothing to be seen.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

enum class RenderPass : uint8_t { Opaque, Ground, SeeThrough, WorldSprites, Interface };
inline constexpr int kRenderPasses = 5;
// Short names for tables and counters: "opaque", "ground", "see_through", "world_sprites", "interface".
const char* RenderPassName(RenderPass pass);

// Fragments per pass, summed over a frame, and per pixel of the picture each pass draws into.
struct PassSamples {
  std::array<uint64_t, kRenderPasses> samples{};
  uint64_t total() const;
  // `scenePixels` for the passes drawn into the 3D scene, `screenPixels` for the interface, which is
  // always drawn at the screen's full size; 0 where the picture has no pixels.
  double PerPixel(RenderPass pass, uint64_t scenePixels, uint64_t screenPixels) const;
  double TotalPerPixel(uint64_t scenePixels, uint64_t screenPixels) const;
};

class PassCounter {
 public:
  // Rasterised: every fragment a pass generates (the depth test passes always; nothing is written, so
  // the frame shows nothing). Written: the fragments that pass the real depth test, the picture as drawn.
  enum class Mode { Rasterised, Written };

  PassCounter() = default;
  ~PassCounter();
  PassCounter(const PassCounter&) = delete;
  PassCounter& operator=(const PassCounter&) = delete;

  // False where GL counts no samples (WebGL2 only says whether any passed): nothing is counted then.
  static bool Available();

  // Clears the counts; the next frames count in `mode`.
  void Start(Mode mode);
  // Called by the renderer once a pass's own state is set, and when its last draw is sent. A pass may
  // come more than once in a frame; its counts add up.
  void Begin(RenderPass pass);
  void End();
  // Waits for the GPU and sums what the passes since Start counted.
  PassSamples Collect();

 private:
  struct Query {
    uint32_t id;
    RenderPass pass;
  };
  Mode mode_ = Mode::Written;
  std::vector<Query> queries_;  // the ones since Start, in order
  std::vector<uint32_t> spare_;  // made before, free to reuse
  bool open_ = false;
  // The state a Rasterised pass overrides, put back at its end.
  int depthFunc_ = 0;
  bool depthMask_ = true;
  std::array<bool, 4> colorMask_{};
};

}  // namespace engine
