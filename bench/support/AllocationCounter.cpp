// Replacement global operator new/delete that count allocations (see AllocationCounter.h).
// Aligned forms round the size up to the alignment, as aligned_alloc requires.

#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<std::uint64_t> s_Allocations{0};

void* Allocate(std::size_t i_Size)
{
    void* p = std::malloc(i_Size == 0 ? 1 : i_Size);
    if (p) s_Allocations.fetch_add(1, std::memory_order_relaxed);
    return p;
}

void* AllocateAligned(std::size_t i_Size, std::align_val_t i_Alignment)
{
    const auto alignment = static_cast<std::size_t>(i_Alignment);
    const std::size_t size = ((i_Size == 0 ? 1 : i_Size) + alignment - 1) / alignment * alignment;
    void* p = std::aligned_alloc(alignment, size);
    if (p) s_Allocations.fetch_add(1, std::memory_order_relaxed);
    return p;
}

void* OrThrow(void* i_Pointer)
{
    if (!i_Pointer) throw std::bad_alloc();
    return i_Pointer;
}
} // namespace

namespace bench
{
std::uint64_t AllocationCount() { return s_Allocations.load(std::memory_order_relaxed); }
} // namespace bench

void* operator new(std::size_t i_Size) { return OrThrow(Allocate(i_Size)); }
void* operator new[](std::size_t i_Size) { return OrThrow(Allocate(i_Size)); }
void* operator new(std::size_t i_Size, const std::nothrow_t&) noexcept { return Allocate(i_Size); }
void* operator new[](std::size_t i_Size, const std::nothrow_t&) noexcept { return Allocate(i_Size); }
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
