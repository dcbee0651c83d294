// Reading an atlas table and cutting its sprites out of their pages.
#include "engine/resources/SpriteAtlas.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

// Names from a damaged table can be any length: an error line shows this much of one.
constexpr size_t kShownNameChars = 80;
// Bad entries named one by one before the rest are only counted.
constexpr int kReportedEntries = 8;

std::string Shown(std::string_view name) {
  if (name.size() <= kShownNameChars) return std::string(name);
  return std::string(name.substr(0, kShownNameChars)) + "...";
}

// Goes by how the number is stored, not its value: a table's 3.0 is parsed as a floating-point
// number and is refused, while 3 passes.
bool WholeNumber(const nlohmann::json& v) { return v.is_number_integer() || v.is_number_unsigned(); }

}  // namespace

std::shared_ptr<const SpriteAtlas> SpriteAtlas::Parse(const nlohmann::json& table, std::string file,
                                                      std::string folder) {
  auto atlas = std::make_shared<SpriteAtlas>();
  atlas->file_ = std::move(file);
  atlas->folder_ = std::move(folder);
  // `end()` stands both for a missing key and for a table that is no object, so one check below
  // covers the two.
  const auto pages = table.is_object() ? table.find("pages") : table.end();
  const auto sprites = table.is_object() ? table.find("sprites") : table.end();
  const bool pagesOk = pages != table.end() && pages->is_array() &&
                       std::all_of(pages->begin(), pages->end(), [](const nlohmann::json& p) { return p.is_string(); });
  if (!pagesOk || sprites == table.end() || !sprites->is_object()) {
    Log::Error(fmt::format("{}: not a sprite atlas table (it needs \"pages\", a list of picture names, and \"sprites\", "
                           "each sprite's [page, x, y, width, height])",
                           atlas->file_));
    // An atlas without sprites rather than null: AtlasSprite keeps the result for the folder and
    // calls Sprite on it unchecked, so the bad table is also named only once until the cache is
    // cleared.
    return atlas;
  }
  // Kept in the table's order, as entries name their page by its index here. No page is loaded
  // until one of its sprites is asked for.
  for (const nlohmann::json& p : *pages) atlas->pages_.push_back(p.get<std::string>());

  int bad = 0;
  // Counts each bad entry but names only the first kReportedEntries: with 11 bad ones, eight lines
  // are logged here and the line after the loop says 3 more.
  const auto reject = [&](const std::string& name, const std::string& why) {
    if (++bad <= kReportedEntries) Log::Error(fmt::format("{}: sprite '{}': {}", atlas->file_, Shown(name), why));
  };
  for (const auto& item : sprites->items()) {
    const std::string& name = item.key();
    const nlohmann::json& value = item.value();
    // The length and type checks come first, so that `number` below can read indices 0 to 4 as
    // integers without further tests.
    if (!value.is_array() || value.size() != 5 || !std::all_of(value.begin(), value.end(), WholeNumber)) {
      reject(name, "not [page, x, y, width, height] in whole numbers");
      continue;
    }
    // Read as long long so that the range checks see the table's value before it is narrowed to
    // the int of an Entry.
    const auto number = [&value](size_t i) { return value[i].get<long long>(); };
    if (number(0) < 0 || number(0) >= static_cast<long long>(atlas->pages_.size())) {
      reject(name, fmt::format("page {} is not one of the table's {} pages", number(0), atlas->pages_.size()));
      continue;
    }
    // Limits each value so that sums stay small: the largest x + width that Sprite can meet is
    // 65535 + 65536 = 131071, well within an int. Whether the rectangle fits its page is checked
    // there, once the page's size is known.
    constexpr long long kMost = 1 << 16;
    if (number(1) < 0 || number(2) < 0 || number(3) <= 0 || number(4) <= 0 || number(1) >= kMost ||
        number(2) >= kMost || number(3) > kMost || number(4) > kMost) {
      reject(name, fmt::format("{}x{} at ({}, {}) is not a rectangle in a page", number(3), number(4), number(1),
                               number(2)));
      continue;
    }
    atlas->entries_.emplace(name, Entry{size_t(number(0)), int(number(1)), int(number(2)), int(number(3)),
                                        int(number(4))});
  }
  if (bad > kReportedEntries) {
    Log::Error(fmt::format("{}: {} more sprites are malformed and left out", atlas->file_, bad - kReportedEntries));
  }
  return atlas;
}

// Resources does not cache a null sprite, so a broken one asked for every frame comes back here
// every frame. The set lets only the first complaint about a name through, even if a later one has
// another reason.
void SpriteAtlas::Report(std::string_view name, const std::string& what) const {
  if (!reported_.emplace(name).second) return;
  Log::Error(fmt::format("{}: sprite '{}': {}", file_, Shown(name), what));
}

// Builds a new ImageData on each call; LoadImage keeps the result, so sprites are shared through
// its cache and not here.
std::shared_ptr<const ImageData> SpriteAtlas::Sprite(std::string_view name) const {
  const auto it = entries_.find(name);
  if (it == entries_.end()) return nullptr;
  const Entry& e = it->second;
  // In range without a check, since Parse left out entries whose page index is not in the list.
  const std::string& pageName = pages_[e.page];
  // Only a picture of its own can be a page (a page named like a sprite would otherwise be looked up here again).
  const std::string pagePath = folder_ + "/" + pageName;
  std::shared_ptr<const ImageData> page =
      Resources::FindFile(pagePath, {".png"}) ? Resources::LoadImage(pagePath) : nullptr;
  if (!page) {
    Report(name, fmt::format("its page '{}' cannot be loaded", Shown(pageName)));
    return nullptr;
  }
  // Must come before the copy below, which indexes the page's pixels without any check of its own.
  if (e.x + e.width > page->width || e.y + e.height > page->height) {
    Report(name, fmt::format("{}x{} at ({}, {}) lies outside its page '{}' ({}x{})", e.width, e.height, e.x, e.y,
                             Shown(pageName), page->width, page->height));
    return nullptr;
  }
  auto sprite = std::make_shared<ImageData>();
  sprite->name = folder_ + "/" + std::string(name);
  sprite->width = e.width;
  sprite->height = e.height;
  const glm::vec2 pageSize(float(page->width), float(page->height));
  // A 32x32 sprite at (64, 0) of a 256x128 page gets the region (0.25, 0) to (0.375, 0.25), so
  // PageUv maps its middle (0.5, 0.5) to (0.3125, 0.125).
  sprite->regionMin = glm::vec2(float(e.x), float(e.y)) / pageSize;
  sprite->regionMax = glm::vec2(float(e.x + e.width), float(e.y + e.height)) / pageSize;
  // Its outline from its own pixels, as a picture of its own would have it.
  std::vector<uint8_t> own(size_t(e.width) * size_t(e.height) * 4);
  // The sprite's rows are not adjacent in the page, so each is copied alone. At x 64, y 2 of a
  // page 256 wide, the first starts at byte (2 * 256 + 64) * 4 = 2304.
  for (int row = 0; row < e.height; ++row) {
    const uint8_t* from = &page->rgba[(size_t(e.y + row) * size_t(page->width) + size_t(e.x)) * 4];
    std::copy(from, from + size_t(e.width) * 4, own.begin() + std::ptrdiff_t(size_t(row) * size_t(e.width) * 4));
  }
  // The corners come out in the sprite's own 0..1 coordinates, not the page's. `own` serves only
  // this and is dropped; the sprite's `rgba` stays empty.
  sprite->outline = ImageOutline::Of(e.width, e.height, own.data());
  sprite->page = std::move(page);
  return sprite;
}

}  // namespace engine
