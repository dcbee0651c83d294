/*
 * Measures how many samples each render pass draws, by wrapping the pass in a GL query. Start
 * opens a fresh measurement, Begin and End bracket each pass, and Collect adds the results up by
 * pass for PassSamples to turn into per-pixel figures. Only one query is open at a time, so Begin
 * first closes one still running. Query names go back to a spare list and are reused by later
 * measurements.
 */
#include "engine/render/PassCounter.h"

#include "engine/render/Gl.h"

namespace engine {

const char* RenderPassName(RenderPass pass) {
  switch (pass) {
    case RenderPass::Opaque: return "opaque";
    case RenderPass::Ground: return "ground";
    case RenderPass::SeeThrough: return "see_through";
    case RenderPass::WorldSprites: return "world_sprites";
    case RenderPass::Interface: return "interface";
  }
  return "?";
}

uint64_t PassSamples::total() const {
  uint64_t sum = 0;
  for (uint64_t n : samples) sum += n;
  return sum;
}

// Interface samples are divided by the screen's pixels, the other passes' by the scene's: 3000
// samples over 1000 pixels give 3.0. Zero pixels give 0.
double PassSamples::PerPixel(RenderPass pass, uint64_t scenePixels, uint64_t screenPixels) const {
  const uint64_t pixels = pass == RenderPass::Interface ? screenPixels : scenePixels;
  return pixels ? double(samples[size_t(pass)]) / double(pixels) : 0.0;
}

// Sums the ratios, not the samples, because the passes may have different pixel counts.
double PassSamples::TotalPerPixel(uint64_t scenePixels, uint64_t screenPixels) const {
  double sum = 0.0;
  for (int p = 0; p < kRenderPasses; ++p) sum += PerPixel(RenderPass(p), scenePixels, screenPixels);
  return sum;
}

namespace {
#ifdef GL_SAMPLES_PASSED
constexpr GLenum kSamples = GL_SAMPLES_PASSED;
constexpr bool kCounts = true;
#else
// OpenGL ES only says whether any sample passed.
constexpr GLenum kSamples = GL_ANY_SAMPLES_PASSED;
constexpr bool kCounts = false;
#endif
}  // namespace

PassCounter::~PassCounter() {
  for (const Query& q : queries_) spare_.push_back(q.id);
  if (!spare_.empty()) glDeleteQueries(GLsizei(spare_.size()), spare_.data());
}

bool PassCounter::Available() { return kCounts; }

void PassCounter::Start(Mode mode) {
  // Must come before mode_ changes: End looks at mode_ to decide whether there is GL state to
  // restore.
  if (open_) End();
  for (const Query& q : queries_) spare_.push_back(q.id);
  queries_.clear();
  mode_ = mode;
}

void PassCounter::Begin(RenderPass pass) {
  if (open_) End();
  uint32_t id = 0;
  if (spare_.empty()) {
    glGenQueries(1, &id);
  } else {
    id = spare_.back();
    spare_.pop_back();
  }
  queries_.push_back({id, pass});
  if (mode_ == Mode::Rasterised) {
    GLint func = GL_LESS;
    GLboolean depth = GL_TRUE, color[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    // Saved so that End can put them back. With the depth test always passing and all writes off,
    // samples hidden by nearer surfaces are counted too, and the pass leaves depth and colour
    // untouched.
    glGetIntegerv(GL_DEPTH_FUNC, &func);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depth);
    glGetBooleanv(GL_COLOR_WRITEMASK, color);
    depthFunc_ = func;
    depthMask_ = depth == GL_TRUE;
    for (size_t i = 0; i < 4; ++i) colorMask_[i] = color[i] == GL_TRUE;
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_FALSE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  }
  glBeginQuery(kSamples, id);
  open_ = true;
}

void PassCounter::End() {
  if (!open_) return;
  glEndQuery(kSamples);
  open_ = false;
  if (mode_ == Mode::Rasterised) {
    glDepthFunc(GLenum(depthFunc_));
    glDepthMask(depthMask_ ? GL_TRUE : GL_FALSE);
    glColorMask(colorMask_[0], colorMask_[1], colorMask_[2], colorMask_[3]);
  }
}

PassSamples PassCounter::Collect() {
  if (open_) End();
  PassSamples out;
  // The queries stay listed until Start, and a pass begun several times adds up under one entry.
  for (const Query& q : queries_) {
    GLuint n = 0;
    glGetQueryObjectuiv(q.id, GL_QUERY_RESULT, &n);  // waits for the query's draws
    out.samples[size_t(q.pass)] += n;
  }
  return out;
}

}  // namespace engine
