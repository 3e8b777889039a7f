#pragma once

#include <cstddef>

namespace tf {

// Small blocks that the engine frees and takes again all the time (timed sequences' frames,
// physics bodies and Bullet's broadphase entries, which come and go with every shell) are kept
// on free lists by size instead of going back to the heap, so a steady frame does not allocate.
// Blocks are 16-byte aligned; a block may be given back on another thread than took it. Small
// blocks are cut from chunks that are kept for the process's life; only a new chunk counts as
// an allocation (AllocationCounter).
class BlockRecycler {
public:
    static void* take(std::size_t size);
    static void give(void* block) noexcept;

    // The largest block kept on a free list; larger ones go straight to the heap and back.
    static constexpr std::size_t kLargestKept = 1024;
};

} // namespace tf
