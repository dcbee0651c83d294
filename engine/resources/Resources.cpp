// The resource root and the per-kind caches.
#include "engine/resources/Resources.h"

#include <fstream>
#include <map>
#include <string>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <stb/stb_image.h>

#include "engine/core/JsonDepth.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/resources/SpriteAtlas.h"

namespace engine {
namespace {

struct Caches {
  std::filesystem::path root = "assets";
  // Templates whose inclusions passed the checks, and every template parsed so far.
  std::map<std::string, std::shared_ptr<const Template>, std::less<>> templates;
  std::map<std::string, std::shared_ptr<const Template>, std::less<>> parsed;
  std::map<std::string, std::shared_ptr<const TextAsset>, std::less<>> texts;
  std::map<std::string, std::shared_ptr<const ImageData>, std::less<>> images;
  std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> jsons;
  // By folder, the atlases whose tables have been read.
  std::map<std::string, std::shared_ptr<const SpriteAtlas>, std::less<>> atlases;
};

// Built on the first call, so code running during static initialisation can use it too.
Caches& C() {
  static Caches c;
  return c;
}

// The whole file, or nothing with `error` set. The size is checked before anything is read, and the
// read stops at the limit too, for a file that grows meanwhile.
std::optional<std::string> ReadFile(const std::filesystem::path& file, std::string& error) {
  constexpr std::uintmax_t kMost = Resources::kMaxFileBytes;
  const auto tooLarge = [&](std::uintmax_t bytes) {
    error = fmt::format("{}: {} bytes is more than a resource may be ({} MB at most); it is not read", file.string(),
                        bytes, kMost >> 20);
    return std::nullopt;
  };
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (!ec && size > kMost) return tooLarge(size);
  std::ifstream in(file, std::ios::binary);
  std::string bytes;
  if (!ec) bytes.reserve(static_cast<size_t>(size));
  char chunk[65536];
  while (in && (in.read(chunk, sizeof chunk) || in.gcount() > 0)) {
    const size_t got = static_cast<size_t>(in.gcount());
    if (bytes.size() + got > kMost) return tooLarge(bytes.size() + got);
    bytes.append(chunk, got);
  }
  if (!in.eof()) {
    error = fmt::format("{}: cannot be read", file.string());
    return std::nullopt;
  }
  return bytes;
}

// The test looks for two dots anywhere, not just as a whole path component, so a name like "a..b"
// is refused as well.
bool SafePath(std::string_view path) {
  // Resource paths are authored relative paths; never let one climb out of the root.
  if (path.empty() || path.front() == '/') return false;
  return path.find("..") == std::string_view::npos;
}

}  // namespace

// The resolver goes through LoadTemplate, so templates it fetches share the cache and have had
// their inclusions checked.
void Resources::SetRoot(std::filesystem::path root) {
  C().root = std::move(root);
  ClearCache();
  Template::SetResolver([](std::string_view p) { return LoadTemplate(p); });
}

const std::filesystem::path& Resources::root() { return C().root; }

std::optional<std::filesystem::path> Resources::FindFile(std::string_view path,
                                                         std::initializer_list<std::string_view> extensions) {
  if (!SafePath(path)) return std::nullopt;
  for (auto ext : extensions) {
    // The extension is appended, never swapped: "ui/a.b" with ".png" looks for "ui/a.b.png".
    std::filesystem::path file = C().root / (std::string(path) + std::string(ext));
    std::error_code ec;
    // With an error code passed in, a file that cannot be queried counts as not there instead of
    // throwing.
    if (std::filesystem::is_regular_file(file, ec)) return file;
  }
  return std::nullopt;
}

namespace {

// The shared path of every kind: the cache, then the file, then `make` turning its bytes into the
// resource (logging and returning null when they are malformed). Only successes are cached.
template <class T, class Make>
std::shared_ptr<const T> LoadCached(std::map<std::string, std::shared_ptr<const T>, std::less<>>& cache,
                                    std::string_view path, std::string_view extension, Make make) {
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  auto file = Resources::FindFile(path, {extension});
  if (!file) return nullptr;
  std::string error;
  auto bytes = ReadFile(*file, error);
  if (!bytes) {
    Log::Error(error);
    return nullptr;
  }
  std::shared_ptr<const T> resource = make(*file, std::move(*bytes));
  if (resource) cache.emplace(std::string(path), resource);
  return resource;
}

}  // namespace

namespace {

// Gives a template before its inclusions are checked. The check in LoadTemplate fetches through
// this function and not through LoadTemplate, which would start another check for each inclusion
// and never end on templates that include each other.
std::shared_ptr<const Template> ParseTemplate(std::string_view path) {
  return LoadCached(C().parsed, path, ".json", [](const std::filesystem::path& file, std::string text) {
    std::string error;
    std::shared_ptr<const Template> t = Template::Parse(text, file.string(), &error);
    if (!t) Log::Error(error);
    return t;
  });
}

}  // namespace

std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view path) {
  if (auto it = C().templates.find(path); it != C().templates.end()) return it->second;
  std::shared_ptr<const Template> t = ParseTemplate(path);
  if (!t) return nullptr;
  // What it includes is followed now, so a template that would never finish building is refused
  // here instead of taking the game down when it is built.
  std::string error;
  // A refused template stays in `parsed` but never enters `templates`, so asking for it again
  // skips the parsing, repeats the check and logs the error again.
  if (!t->CheckIncludes(path, &ParseTemplate, &error)) {
    Log::Error(error);
    return nullptr;
  }
  C().templates.emplace(std::string(path), t);
  return t;
}

std::shared_ptr<const TextAsset> Resources::LoadText(std::string_view path) {
  return LoadCached(C().texts, path, ".txt", [](const std::filesystem::path& file, std::string text) {
    // The name comes from the file, so "texts/intro" gives "intro"; an image keeps its whole
    // resource path instead.
    return std::make_shared<const TextAsset>(TextAsset{file.stem().string(), std::move(text)});
  });
}

namespace {

// A sprite with no picture of its own: one of its folder's atlas, when the folder has one.
std::shared_ptr<const ImageData> AtlasSprite(std::string_view path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return nullptr;
  const std::string_view folder = path.substr(0, slash);
  auto it = C().atlases.find(folder);
  if (it == C().atlases.end()) {
    const std::string tablePath = std::string(folder) + "/atlas";
    const auto file = Resources::FindFile(tablePath, {".json"});
    if (!file) return nullptr;
    // A table that cannot be read is named once (by LoadJson) and then stands for an atlas without sprites.
    auto table = Resources::LoadJson(tablePath);
    auto atlas = table ? SpriteAtlas::Parse(*table, file->string(), std::string(folder)) : std::make_shared<SpriteAtlas>();
    it = C().atlases.emplace(std::string(folder), std::move(atlas)).first;
  }
  return it->second->Sprite(path.substr(slash + 1));
}

}  // namespace

std::shared_ptr<const ImageData> Resources::LoadImage(std::string_view path) {
  if (auto it = C().images.find(path); it != C().images.end()) return it->second;
  if (SafePath(path) && !FindFile(path, {".png"})) {
    std::shared_ptr<const ImageData> sprite = AtlasSprite(path);
    if (sprite) C().images.emplace(std::string(path), sprite);
    return sprite;
  }
  return LoadCached(C().images, path, ".png", [path](const std::filesystem::path& file, std::string bytes) {
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                  static_cast<int>(bytes.size()), &w, &h, &n, 4);
    if (!pixels) {
      Log::Error(fmt::format("{}: not a readable PNG ({})", file.string(), stbi_failure_reason()));
      return std::shared_ptr<const ImageData>();
    }
    auto image = std::make_shared<ImageData>();
    image->name = std::string(path);
    image->width = w;
    image->height = h;
    image->rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    image->outline = ImageOutline::Of(w, h, image->rgba.data());
    return std::shared_ptr<const ImageData>(std::move(image));
  });
}

std::shared_ptr<const nlohmann::json> Resources::LoadJson(std::string_view path) {
  return LoadCached(C().jsons, path, ".json", [](const std::filesystem::path& file, std::string text) {
    // Measured on the raw text, so a document nested too deep never reaches the parser.
    if (JsonNestsDeeperThan(text)) {
      Log::Error(fmt::format("{}: nested deeper than {} levels", file.string(), kMaxJsonDepth));
      return std::shared_ptr<const nlohmann::json>();
    }
    // The false turns exceptions off; bad text comes back as a discarded value instead.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
      Log::Error(fmt::format("{}: not valid JSON", file.string()));
      return std::shared_ptr<const nlohmann::json>();
    }
    return std::make_shared<const nlohmann::json>(std::move(j));
  });
}

void Resources::ClearCache() {
  C().templates.clear();
  C().parsed.clear();
  C().texts.clear();
  C().images.clear();
  C().jsons.clear();
  C().atlases.clear();
}

}  // namespace engine
