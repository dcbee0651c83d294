// Included first in every file of the browser build. The desktop's C++ library brings these
// declarations in through its other headers; libc++ 13 does not always, and code that compiles
// on the desktop should compile here unchanged.
#pragma once

#ifdef __cplusplus
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#endif
