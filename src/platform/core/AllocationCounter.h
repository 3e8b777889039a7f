#pragma once

#include <cstddef>
#include <cstdint>

namespace tf {

// Counts the heap allocations each thread makes, so a frame can be checked for them. Every
// operator new is counted; libraries that allocate through malloc are counted where they let us
// route their allocator here (Bullet, Recast, Detour), and under AddressSanitizer every malloc
// is. Counting costs one thread-local increment per allocation.
class AllocationCounter {
public:
    // Allocations the calling thread has made so far.
    static std::uint64_t count();

    // An allocator for libraries that take one, counted like operator new.
    static void* allocate(std::size_t size);
    static void release(void* p);
};

} // namespace tf
