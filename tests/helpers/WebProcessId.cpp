// The WebAssembly test run: every process would otherwise report the same id (42), and the tests
// that run side by side name their temporary folders after it.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <unistd.h>

extern "C" pid_t getpid(void) { return EM_ASM_INT({ return process.pid; }); }
#endif
