// A folder's sprites baked into a few big pictures (pages) and a table of where each lies, so that the
// sprites of one page draw in one call. The table is the folder's `atlas.json`:
//   {"pages": ["Page0", ...], "sprites": {"Coin": [page, x, y, width, height], ...}}
// with pixel rectangles (first row at the top) in the pages, PNGs beside the table.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/resources/ImageData.h"

namespace engine {

class SpriteAtlas {
 public:
  // The atlas of resource folder `folder` from its table, read from `file` (named in errors). Every
  // malformed entry is named in one error line (the file and the sprite) and left out; a table that
  // is not one at all is named in one line and gives an atlas without sprites.
  static std::shared_ptr<const SpriteAtlas> Parse(const nlohmann::json& table, std::string file, std::string folder);

  // The sprite `name` of the folder, or null: not in the table (nothing logged, the caller says what
  // it missed), or its page cannot be loaded or does not hold its rectangle (one error line, once).
  std::shared_ptr<const ImageData> Sprite(std::string_view name) const;

 private:
  struct Entry {
    size_t page = 0;
    int x = 0, y = 0, width = 0, height = 0;
  };
  // Logs `what` about sprite `name` once.
  void Report(std::string_view name, const std::string& what) const;

  std::string file_, folder_;
  std::vector<std::string> pages_;
  std::map<std::string, Entry, std::less<>> entries_;
  mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
