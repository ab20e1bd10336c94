#pragma once
// A counting global allocator for benchmarks.
//
// Linking AllocationCounter.cpp replaces the global operator new and delete (every form) with
// versions that forward to malloc/free and count each successful allocation. A benchmark takes
// the count before and after the code under study; the difference is the number of heap
// allocations that code made (on any thread). Only the count is kept: no sizes, no stacks.

#include <cstdint>

namespace bench
{

/// Heap allocations made through operator new since the program started. Thread-safe.
std::uint64_t AllocationCount();

} // namespace bench
