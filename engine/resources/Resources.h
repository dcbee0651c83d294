// Loading resources by path without extension from the resource root, each kind cached once per path.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/resources/ImageData.h"
#include "engine/resources/TextAsset.h"

namespace engine {

class Template;

// A missing resource returns nothing and logs nothing (callers log their own text); a malformed one
// logs an error naming the file (and, for templates, the object path) and returns nothing, and so
// does one larger than kMaxFileBytes, which is not read at all.
class Resources {
 public:
  // Hundreds of times the largest resource the game has: anything bigger is a mistake or damage.
  static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{64} << 20;

  static void SetRoot(std::filesystem::path root);
  static const std::filesystem::path& root();

  static std::shared_ptr<const Template> LoadTemplate(std::string_view path);  // .json
  static std::shared_ptr<const TextAsset> LoadText(std::string_view path);     // .txt
  static std::shared_ptr<const ImageData> LoadImage(std::string_view path);    // .png
  static std::shared_ptr<const nlohmann::json> LoadJson(std::string_view path);  // .json
  // The file behind a resource path, trying the extensions in order.
  static std::optional<std::filesystem::path> FindFile(std::string_view path,
                                                       std::initializer_list<std::string_view> extensions);
  static void ClearCache();
};

}  // namespace engine
