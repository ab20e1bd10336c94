// A counting allocator for the benchmarks (see AllocationCounter.h).
//
// The C allocator itself is replaced: malloc, calloc, realloc and the aligned forms count each
// successful allocation and forward to glibc's own entry points (__libc_malloc and friends), so
// Bullet's btAlignedAlloc, SQLite and every other C caller are counted along with operator new,
// which allocates through malloc here and so is counted once.

#include "AllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

// glibc's own entry points, declared by hand with the signatures of their public counterparts. The
// replacements below must call these and not malloc or calloc, which would lead back into the
// replacements and recurse without end.
extern "C"
{
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);
}

namespace
{
// Initialised at compile time, so it is ready for allocations made before any static constructor
// runs. Relaxed order is enough because the number guards no other data.
std::atomic<std::uint64_t> s_Allocations{0};

// Passes the pointer through and counts it unless it is null, so a failed request leaves the count
// alone. It runs inside malloc and must not allocate itself.
void* Counted(void* i_Pointer)
{
    if (i_Pointer) s_Allocations.fetch_add(1, std::memory_order_relaxed);
    return i_Pointer;
}

// Turns malloc's null into the exception that the throwing forms of operator new owe their
// callers.
void* OrThrow(void* i_Pointer)
{
    if (!i_Pointer) throw std::bad_alloc();
    return i_Pointer;
}

// Goes straight to glibc and counts here, so an aligned new counts once. Size 0 becomes 1 because
// operator new must return a non-null pointer even for an empty request.
void* AllocateAligned(std::size_t i_Size, std::align_val_t i_Alignment)
{
    return Counted(__libc_memalign(static_cast<std::size_t>(i_Alignment), i_Size == 0 ? 1 : i_Size));
}
} // namespace

namespace bench
{
std::uint64_t AllocationCount() { return s_Allocations.load(std::memory_order_relaxed); }
} // namespace bench

extern "C"
{
void* malloc(std::size_t i_Size) { return Counted(__libc_malloc(i_Size)); }
void* calloc(std::size_t i_Count, std::size_t i_Size) { return Counted(__libc_calloc(i_Count, i_Size)); }
void* realloc(void* i_Pointer, std::size_t i_Size)
{
    // Growing or moving a block is an allocation; shrinking to nothing is a free.
    void* p = __libc_realloc(i_Pointer, i_Size);
    // Any successful call with a non-zero size counts once, even one that shrinks a block from 100
    // to 50 bytes in place.
    return i_Size == 0 ? p : Counted(p);
}
// Frees are not subtracted: the count tells how many allocations were made, not how many blocks
// are live.
void free(void* i_Pointer) { __libc_free(i_Pointer); }
void* memalign(std::size_t i_Alignment, std::size_t i_Size) { return Counted(__libc_memalign(i_Alignment, i_Size)); }
void* aligned_alloc(std::size_t i_Alignment, std::size_t i_Size)
{
    return Counted(__libc_memalign(i_Alignment, i_Size));
}
int posix_memalign(void** o_Pointer, std::size_t i_Alignment, std::size_t i_Size)
{
    // With 8-byte pointers, 4 fails the first test, and 24 passes it but fails the second, since
    // 24 & 23 is 16; 16 passes both.
    if (i_Alignment % sizeof(void*) != 0 || (i_Alignment & (i_Alignment - 1)) != 0) return EINVAL;
    void* p = Counted(__libc_memalign(i_Alignment, i_Size));
    // Errors are reported by the return value, and the caller's pointer stays untouched.
    if (!p) return ENOMEM;
    *o_Pointer = p;
    return 0;
}
}

void* operator new(std::size_t i_Size) { return OrThrow(std::malloc(i_Size == 0 ? 1 : i_Size)); }
void* operator new[](std::size_t i_Size) { return OrThrow(std::malloc(i_Size == 0 ? 1 : i_Size)); }
// The nothrow forms hand malloc's null to the caller, so they skip OrThrow.
void* operator new(std::size_t i_Size, const std::nothrow_t&) noexcept { return std::malloc(i_Size == 0 ? 1 : i_Size); }
void* operator new[](std::size_t i_Size, const std::nothrow_t&) noexcept { return std::malloc(i_Size == 0 ? 1 : i_Size); }
void* operator new(std::size_t i_Size, std::align_val_t i_Alignment) { return OrThrow(AllocateAligned(i_Size, i_Alignment)); }
void* operator new[](std::size_t i_Size, std::align_val_t i_Alignment)
{
    return OrThrow(AllocateAligned(i_Size, i_Alignment));
}
void* operator new(std::size_t i_Size, std::align_val_t i_Alignment, const std::nothrow_t&) noexcept
{
    return AllocateAligned(i_Size, i_Alignment);
}
void* operator new[](std::size_t i_Size, std::align_val_t i_Alignment, const std::nothrow_t&) noexcept
{
    return AllocateAligned(i_Size, i_Alignment);
}

// Every form of delete ends in free, and size and alignment are ignored: plain and aligned blocks
// both come from glibc's heap, which finds the block from its pointer alone.
void operator delete(void* i_Pointer) noexcept { std::free(i_Pointer); }
void operator delete[](void* i_Pointer) noexcept { std::free(i_Pointer); }
void operator delete(void* i_Pointer, std::size_t) noexcept { std::free(i_Pointer); }
void operator delete[](void* i_Pointer, std::size_t) noexcept { std::free(i_Pointer); }
void operator delete(void* i_Pointer, const std::nothrow_t&) noexcept { std::free(i_Pointer); }
void operator delete[](void* i_Pointer, const std::nothrow_t&) noexcept { std::free(i_Pointer); }
void operator delete(void* i_Pointer, std::align_val_t) noexcept { std::free(i_Pointer); }
void operator delete[](void* i_Pointer, std::align_val_t) noexcept { std::free(i_Pointer); }
void operator delete(void* i_Pointer, std::size_t, std::align_val_t) noexcept { std::free(i_Pointer); }
void operator delete[](void* i_Pointer, std::size_t, std::align_val_t) noexcept { std::free(i_Pointer); }
void operator delete(void* i_Pointer, std::align_val_t, const std::nothrow_t&) noexcept { std::free(i_Pointer); }
void operator delete[](void* i_Pointer, std::align_val_t, const std::nothrow_t&) noexcept { std::free(i_Pointer); }
