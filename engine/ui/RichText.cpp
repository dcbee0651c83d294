// Rich text parsing: find the colour tags, pair them like brackets, and cut the text between them.
#include "engine/ui/RichText.h"

namespace engine {
namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

struct Tag {
  size_t begin = 0;
  size_t end = 0;  // one past '>'
  bool open = false;
  bool paired = false;
  Color color;
};

// An opening tag at `i`, when the text there is one with a colour the markup allows.
bool ReadOpen(std::string_view text, size_t i, Tag& tag) {
  if (text.substr(i, kOpen.size()) != kOpen) return false;
  const size_t close = text.find('>', i + kOpen.size());
  if (close == std::string_view::npos) return false;
  const std::string_view value = text.substr(i + kOpen.size(), close - i - kOpen.size());
  if (value.size() != 7 && value.size() != 9) return false;
  const auto color = Color::FromHex(value);
  if (!color) return false;
  tag = {i, close + 1, true, false, *color};
  return true;
}

}  // namespace

void ParseRichText(std::string_view text, std::vector<RichTextSpan>& out) {
  out.clear();
  std::vector<Tag> tags;
  std::vector<size_t> openStack;
  for (size_t i = text.find('<'); i != std::string_view::npos; i = text.find('<', i)) {
    Tag tag;
    if (ReadOpen(text, i, tag)) {
      openStack.push_back(tags.size());
      tags.push_back(tag);
      i = tag.end;
    } else if (text.substr(i, kClose.size()) == kClose) {
      if (!openStack.empty()) {
        tags[openStack.back()].paired = true;
        openStack.pop_back();
        tags.push_back({i, i + kClose.size(), false, true, {}});
      }
      i += kClose.size();
    } else {
      ++i;
    }
  }

  std::vector<Color> colors;
  size_t cursor = 0;
  auto emit = [&](size_t end) {
    if (end <= cursor) return;
    const bool hasColor = !colors.empty();
    out.push_back({cursor, end - cursor, hasColor, hasColor ? colors.back() : Color{}});
    cursor = end;
  };
  for (const Tag& tag : tags) {
    if (!tag.paired) continue;
    // Text up to a tag keeps the colour before it; the tag itself is not shown.
    emit(tag.begin);
    if (tag.open) {
      colors.push_back(tag.color);
    } else {
      colors.pop_back();
    }
    cursor = tag.end;
  }
  emit(text.size());
}

}  // namespace engine
