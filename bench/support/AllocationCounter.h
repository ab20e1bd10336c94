#pragma once
// A counting global allocator for benchmarks.
//
// Linking AllocationCounter.cpp replaces the C allocator (malloc, calloc, realloc and the aligned
// forms) with versions that count each successful allocation, and operator new and delete (every
// form) with versions that go through them. A benchmark takes the count before and after the code
// under study; the difference is the number of heap allocations that code made on any thread,
// whether from C++ or from a C library such as Bullet. Only the count is kept: no sizes, no stacks.

#include <cstdint>

namespace bench
{

/// Heap allocations (malloc and operator new alike) since the program started. Thread-safe.
std::uint64_t AllocationCount();

} // namespace bench
