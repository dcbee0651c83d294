// The key a program that writes an asset file puts at the top of it, naming the program: the file
// is rewritten on the program's next run, so a change belongs in the program. Readers accept it at
// a file's top level as text and ignore it.
#pragma once

#include <string_view>

namespace engine {

inline constexpr std::string_view kGeneratedMark = "generated";

}  // namespace engine
