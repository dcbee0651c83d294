// Colour markup in UI texts: <color=#RRGGBB> or <color=#RRGGBBAA> ... </color>, nested.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

// A run of visible text, as a range of the source, with the colour of the innermost open tag.
struct RichTextSpan {
  size_t begin = 0;
  size_t length = 0;
  bool hasColor = false;  // false: the text's own colour
  Color color;
};

// Splits `text` into spans. A tag that is malformed, unknown, or has no partner (an opening tag never
// closed, a closing tag with nothing open) is not markup: it stays in the text and shows as typed.
void ParseRichText(std::string_view text, std::vector<RichTextSpan>& out);

}  // namespace engine
