// Image quads: the whole sprite (or only its part that is not clear), a bar cut along one axis, or a radial sweep split at the rectangle's centre.
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/ImageData.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UIMesh.h"
#include "engine/ui/UIRect.h"

namespace engine {
namespace {

// Texture coordinates follow the position inside the rectangle (v = 0 at the image's top row).
glm::vec2 UvAt(const Rect& r, glm::vec2 p) {
  const glm::vec2 size = glm::max(r.size, glm::vec2(1e-6f));
  return {(p.x - r.min.x) / size.x, 1.0f - (p.y - r.min.y) / size.y};
}

glm::vec2 Origin360Direction(int origin) {
  switch (origin & 3) {
    case 1: return {1.0f, 0.0f};
    case 2: return {0.0f, 1.0f};
    case 3: return {-1.0f, 0.0f};
    default: return {0.0f, -1.0f};
  }
}

}  // namespace

void Image::SetSprite(std::string path) {
  spritePath_ = std::move(path);
  sprite_.reset();
  // Templates set the path on objects still being built; the picture is loaded when the image wakes.
  if (awake_) LoadSprite();
}

void Image::SetSprite(std::shared_ptr<const ImageData> sprite) {
  sprite_ = std::move(sprite);
  spritePath_ = sprite_ ? sprite_->name : std::string();
}

void Image::LoadSprite() {
  if (spritePath_.empty()) return;
  sprite_ = Resources::LoadImage(spritePath_);
  if (!sprite_) {
    Log::Warning(fmt::format("Image on {}: no sprite at '{}'; drawing its colour only", gameObject().path(), spritePath_));
  }
}

void Image::Awake() {
  Graphic::Awake();
  awake_ = true;
  if (!sprite_) LoadSprite();
}

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize() {
  if (!sprite_) return;
  auto* rect = gameObject().GetComponent<UIRect>();
  if (!rect) return;
  rect->SetAnchors(rect->anchorMin(), rect->anchorMin());
  rect->SetSizeDelta({float(sprite_->width), float(sprite_->height)});
}

void Image::Populate(UIMesh& out, const UIDrawContext& ctx) {
  const Color c = VertexColor(color(), ctx.alpha);
  // A wholly transparent image (a touch area over the screen) still takes touches but adds nothing to
  // the picture: drawing it would blend every pixel it covers for no change.
  if (c.a <= 0.0f) return;
  if (type_ == ImageType::Filled && fillAmount_ < 1.0f) {
    PopulateFilled(out, ctx, c);
    return;
  }
  const Rect& r = ctx.rect;
  if (sprite_ && sprite_->outline) {
    // Only the part of the sprite that is not clear: the same picture, fewer pixels blended.
    const auto& uvs = sprite_->outline->corners;
    glm::vec2 corners[8];
    for (int i = 0; i < 8; ++i) corners[i] = r.min + glm::vec2(uvs[size_t(i)].x, 1.0f - uvs[size_t(i)].y) * r.size;
    AddLocalOctagon(out, ctx, corners, uvs.data(), c, sprite_.get());
    return;
  }
  const glm::vec2 lo = r.min, hi = r.max();
  const glm::vec2 corners[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
  const glm::vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  AddLocalQuad(out, ctx, corners, uvs, c, sprite_.get());
}

void Image::PopulateFilled(UIMesh& out, const UIDrawContext& ctx, const Color& color) const {
  if (fillAmount_ <= 0.0f) return;
  if (fillMethod_ == FillMethod::Radial360) {
    PopulateRadial(out, ctx, color);
    return;
  }
  const Rect& r = ctx.rect;
  glm::vec2 lo = r.min, hi = r.max();
  if (fillMethod_ == FillMethod::Horizontal) {
    const float w = r.size.x * fillAmount_;
    if (fillOrigin_ == int(OriginHorizontal::Right)) {
      lo.x = hi.x - w;
    } else {
      hi.x = lo.x + w;
    }
  } else {
    const float h = r.size.y * fillAmount_;
    if (fillOrigin_ == int(OriginVertical::Top)) {
      lo.y = hi.y - h;
    } else {
      hi.y = lo.y + h;
    }
  }
  const glm::vec2 corners[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
  glm::vec2 uvs[4];
  for (int i = 0; i < 4; ++i) uvs[i] = UvAt(r, corners[i]);
  AddLocalQuad(out, ctx, corners, uvs, color, sprite_.get());
}

// The sweep starts at the origin's edge and turns through the four quarters around the centre. Each
// quarter is the box between the centre, the middle of one edge, a corner and the middle of the next
// edge; a partly swept quarter is cut by the ray at the sweep angle, measured so that the corner is at
// half the quarter whatever the rectangle's proportions (the way a round timer on a square sprite reads).
void Image::PopulateRadial(UIMesh& out, const UIDrawContext& ctx, const Color& color) const {
  const Rect& r = ctx.rect;
  const glm::vec2 centre = r.center();
  const glm::vec2 half = r.size * 0.5f;
  auto next = [this](glm::vec2 d) { return fillClockwise_ ? glm::vec2(d.y, -d.x) : glm::vec2(-d.y, d.x); };
  auto extent = [&half](glm::vec2 d) { return std::abs(d.x) * half.x + std::abs(d.y) * half.y; };

  glm::vec2 d0 = Origin360Direction(fillOrigin_);
  for (int quarter = 0; quarter < 4; ++quarter, d0 = next(d0)) {
    const float t = std::clamp(fillAmount_ * 4.0f - float(quarter), 0.0f, 1.0f);
    if (t <= 0.0f) break;
    const glm::vec2 d1 = next(d0);
    const glm::vec2 a = d0 * extent(d0), b = d1 * extent(d1);
    glm::vec2 corners[4] = {centre, centre + a, centre + a + b, centre + b};
    if (t < 1.0f) {
      const float angle = t * 1.5707964f;
      if (angle <= 0.7853982f) {
        corners[2] = centre + a + b * std::tan(angle);
        corners[3] = corners[2];
      } else {
        corners[3] = centre + b + a * std::tan(1.5707964f - angle);
      }
    }
    glm::vec2 uvs[4];
    for (int i = 0; i < 4; ++i) uvs[i] = UvAt(r, corners[i]);
    AddLocalQuad(out, ctx, corners, uvs, color, sprite_.get());
  }
}

}  // namespace engine
