// How deeply JSON text nests its arrays and objects, measured on the text before it is parsed.
#pragma once

#include <string_view>

namespace engine {

// Deeper than any authored file needs by far, shallow enough that code walking a parsed tree
// recursively can never run out of stack.
inline constexpr int kMaxJsonDepth = 128;

// Whether arrays and objects in `text` nest deeper than `limit` (brackets inside strings do not
// count). Stops at the first level past the limit, so a hostile file costs no more than its length.
bool JsonNestsDeeperThan(std::string_view text, int limit = kMaxJsonDepth);

}  // namespace engine
