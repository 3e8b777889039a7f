#include "platform/core/AllocationCounter.h"

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime (its header is not always installed).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void* p,
                                                                          std::size_t size),
                                                         void (*onFree)(const volatile void* p));
#endif

namespace tf {

namespace {

// Plain data, so it needs no construction: allocations may come before any static runs.
thread_local std::uint64_t allocations = 0;

} // namespace

std::uint64_t AllocationCounter::count()
{
    return allocations;
}

#if defined(__SANITIZE_ADDRESS__)

// The sanitizer owns operator new and malloc; its hook sees both, so nothing else counts.
namespace {

void onAllocation(const volatile void*, std::size_t)
{
    ++allocations;
}

void onRelease(const volatile void*)
{
}

const bool hooked = __sanitizer_install_malloc_and_free_hooks(onAllocation, onRelease) != 0;

} // namespace

void* AllocationCounter::allocate(std::size_t size)
{
    (void)hooked;
    return std::malloc(size);
}

#else

void* AllocationCounter::allocate(std::size_t size)
{
    ++allocations;
    return std::malloc(size);
}

#endif

void AllocationCounter::release(void* p)
{
    std::free(p);
}

} // namespace tf

#if !defined(__SANITIZE_ADDRESS__)

// The program's operator new, counted. Defined here rather than in each program: every program
// that steps the engine links this file, since the frame profile reads the count.
namespace {

void* countedNew(std::size_t size)
{
    ++tf::allocations;
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}

void* countedAlignedNew(std::size_t size, std::align_val_t align)
{
    ++tf::allocations;
    const auto a = static_cast<std::size_t>(align);
    void* p = nullptr;
    if (posix_memalign(&p, a < sizeof(void*) ? sizeof(void*) : a, size ? size : 1) == 0) {
        return p;
    }
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size)
{
    return countedNew(size);
}
void* operator new[](std::size_t size)
{
    return countedNew(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return countedNew(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return countedNew(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align)
{
    return countedAlignedNew(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align)
{
    return countedAlignedNew(size, align);
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept
{
    try {
        return countedAlignedNew(size, align);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept
{
    try {
        return countedAlignedNew(size, align);
    } catch (...) {
        return nullptr;
    }
}

void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}

#endif
