#pragma once
// Pausing the leak checker around calls into system libraries.
//
// Sanitizer builds check for leaks at exit. Some system libraries keep allocations for the life of
// the process that nothing frees (SDL's D-Bus connection, made when its video starts), which would
// fail every windowed run. Allocations made while a ScopedLeakCheckPause lives are not reported; an
// edge service wraps only the one call into such a library, so the engine's own allocations stay
// checked. Without a sanitizer this compiles to nothing.

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define ENGINE_HAS_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#include <sanitizer/lsan_interface.h>
#define ENGINE_HAS_LEAK_CHECKER 1
#endif
#endif

namespace engine
{

class ScopedLeakCheckPause
{
  public:
#if defined(ENGINE_HAS_LEAK_CHECKER)
    ScopedLeakCheckPause() { __lsan_disable(); }
    ~ScopedLeakCheckPause() { __lsan_enable(); }
#else
    // User-written, so that a pause object is never reported as an unused variable.
    ScopedLeakCheckPause() {}
    ~ScopedLeakCheckPause() {}
#endif
    ScopedLeakCheckPause(const ScopedLeakCheckPause&) = delete;
    ScopedLeakCheckPause& operator=(const ScopedLeakCheckPause&) = delete;
};

} // namespace engine
