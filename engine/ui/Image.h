// A UI picture: a sprite (or a plain colour) stretched over its rectangle, whole or partly filled.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

struct ImageData;

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// fillOrigin values per method.
enum class OriginHorizontal { Left = 0, Right = 1 };
enum class OriginVertical { Bottom = 0, Top = 1 };
enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

class Image : public Graphic {
 public:
  Image() : Graphic(true) {}

  // A resource path such as "Atlas/UI/btn_green"; empty draws a plain coloured rectangle.
  const std::string& spritePath() const { return spritePath_; }
  void SetSprite(std::string path);
  void SetSprite(std::shared_ptr<const ImageData> sprite);
  const std::shared_ptr<const ImageData>& sprite() const { return sprite_; }

  ImageType type() const { return type_; }
  void SetType(ImageType t) { type_ = t; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  // Where filling starts: OriginHorizontal, OriginVertical or Origin360 by method.
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1.
  void SetFillAmount(float amount);
  // Radial fills sweep clockwise unless told otherwise.
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool on) { fillClockwise_ = on; }

  // Sizes the rectangle to the sprite's pixels (its anchors closed onto anchorMin, as a fixed size).
  void SetNativeSize();

  void Awake() override;
  void Populate(UIMesh& out, const UIDrawContext& ctx) override;

 private:
  void LoadSprite();
  void PopulateFilled(UIMesh& out, const UIDrawContext& ctx, const Color& color) const;
  void PopulateRadial(UIMesh& out, const UIDrawContext& ctx, const Color& color) const;

  std::string spritePath_;
  std::shared_ptr<const ImageData> sprite_;
  bool awake_ = false;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  int fillOrigin_ = 0;
  float fillAmount_ = 1.0f;
  bool fillClockwise_ = true;
};

}  // namespace engine
