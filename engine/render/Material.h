// How a surface looks: colour, optional texture, opaque or see-through, and its shading style.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Color.h"
#include "engine/resources/ImageData.h"

namespace engine {

// Toon: a soft ramp of three bands with a rim light. Flat: plain light on each facet (the low-poly
// look). Unlit: the colour exactly as authored (signs, flames, effects).
enum class Shading { Toon, Flat, Unlit };

// A material resource is a JSON file: {"color": "#RRGGBB[AA]" or [r, g, b, a], "texture": "Sprites/x"
// (optional), "transparent": false, "shading": "toon" | "flat" | "unlit"}.
class Material {
 public:
  // Loaded once per path and shared: a change to the colour shows on everything that uses it.
  // Null when missing (nothing logged, the caller says what needed it) or malformed (an error
  // naming the file). A texture that cannot be loaded is logged and left out.
  static std::shared_ptr<Material> Load(std::string_view path);
  // Reads a material from parsed JSON; null with `error` naming `fileName` when it does not fit.
  static std::shared_ptr<Material> FromJson(const nlohmann::json& j, std::string_view fileName, std::string* error);
  static std::shared_ptr<Material> Create(const Color& color, Shading shading = Shading::Toon, bool transparent = false);
  static void ClearCache();
  // Bumped by every ClearCache, so code holding on to loaded materials knows to load them again.
  static uint64_t cacheGeneration();

  const std::string& name() const { return name_; }
  const Color& color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  // Null: colour only.
  const std::shared_ptr<const ImageData>& texture() const { return texture_; }
  void SetTexture(std::shared_ptr<const ImageData> texture) { texture_ = std::move(texture); }
  // Drawn after opaque surfaces, back to front, blended by the colour's alpha.
  bool transparent() const { return transparent_; }
  void SetTransparent(bool on) { transparent_ = on; }
  Shading shading() const { return shading_; }
  void SetShading(Shading shading) { shading_ = shading; }

 private:
  std::string name_;
  Color color_ = Color::White();
  std::shared_ptr<const ImageData> texture_;
  bool transparent_ = false;
  Shading shading_ = Shading::Toon;
};

}  // namespace engine
