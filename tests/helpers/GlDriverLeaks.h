// Lets GL tests run under the leak checker: Mesa's software driver leaves memory behind when a
// context is torn down (a bare SDL program that opens and closes one shows the same report).
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define BRIGADE_TESTS_LEAK_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRIGADE_TESTS_LEAK_CHECKS 1
#endif
#endif
#ifdef BRIGADE_TESTS_LEAK_CHECKS
#include <sanitizer/lsan_interface.h>
#endif

namespace testing_support {

// While one lives, what this thread allocates is not counted as leaked; create it before the GL
// context and let it go after. Everything else in the test binary is still checked.
class IgnoreGlDriverLeaks {
 public:
#ifdef BRIGADE_TESTS_LEAK_CHECKS
  IgnoreGlDriverLeaks() { __lsan_disable(); }
  ~IgnoreGlDriverLeaks() { __lsan_enable(); }
#else
  IgnoreGlDriverLeaks() = default;
#endif
  IgnoreGlDriverLeaks(const IgnoreGlDriverLeaks&) = delete;
  IgnoreGlDriverLeaks& operator=(const IgnoreGlDriverLeaks&) = delete;
};

}  // namespace testing_support
