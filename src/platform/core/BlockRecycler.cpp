#include "platform/core/BlockRecycler.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "platform/core/AllocationCounter.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" void __asan_poison_memory_region(void const volatile* addr, std::size_t size);
extern "C" void __asan_unpoison_memory_region(void const volatile* addr, std::size_t size);
#define TF_POISON(p, n) __asan_poison_memory_region((p), (n))
#define TF_UNPOISON(p, n) __asan_unpoison_memory_region((p), (n))
#else
#define TF_POISON(p, n) ((void)(p), (void)(n))
#define TF_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace tf {

namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = BlockRecycler::kLargestKept / kGrain;
constexpr std::uint32_t kLarge = 0xffffffffu;
constexpr std::size_t kFirstBatch = 4;

// In front of every block, keeping the block 16-byte aligned.
struct alignas(16) Header {
    std::uint32_t sizeClass; // index into the free lists, or kLarge
};
static_assert(sizeof(Header) == kGrain);

struct FreeBlock {
    FreeBlock* next;
};

// Small blocks are cut from chunks, each batch as large as all the blocks of its size made so
// far (as a vector grows), so a new peak of some size seldom needs the heap. Chunks are kept
// for the process's life, listed from here.
struct alignas(16) Chunk {
    Chunk* next;
};
std::atomic<Chunk*> chunks{nullptr};

// One set of lists per thread, so taking and giving need no lock. Plain data: blocks given back
// while a thread ends stay in their chunk.
struct Lists {
    std::array<FreeBlock*, kClasses> heads;
    std::array<std::size_t, kClasses> made; // blocks of each size cut so far
};
thread_local Lists lists{};

std::size_t blockBytes(std::size_t sizeClass)
{
    return sizeof(Header) + (sizeClass + 1) * kGrain;
}

// Cuts a batch of blocks of the class and lists all but the one returned.
void* cut(std::size_t sizeClass)
{
    const std::size_t count = std::max(kFirstBatch, lists.made[sizeClass]);
    const std::size_t bytes = blockBytes(sizeClass);
    void* raw = AllocationCounter::allocate(sizeof(Chunk) + count * bytes);
    if (!raw) {
        throw std::bad_alloc();
    }
    auto* chunk = static_cast<Chunk*>(raw);
    chunk->next = chunks.load(std::memory_order_relaxed);
    while (!chunks.compare_exchange_weak(chunk->next, chunk)) {
    }
    auto* at = reinterpret_cast<unsigned char*>(chunk + 1);
    lists.made[sizeClass] += count;
    void* first = nullptr;
    for (std::size_t i = 0; i < count; ++i, at += bytes) {
        auto* header = reinterpret_cast<Header*>(at);
        header->sizeClass = static_cast<std::uint32_t>(sizeClass);
        void* block = header + 1;
        if (!first) {
            first = block;
            continue;
        }
        auto* freed = static_cast<FreeBlock*>(block);
        freed->next = lists.heads[sizeClass];
        lists.heads[sizeClass] = freed;
        TF_POISON(block, bytes - sizeof(Header));
    }
    return first;
}

} // namespace

void* BlockRecycler::take(std::size_t size)
{
    if (size == 0) {
        size = 1;
    }
    if (size > kLargestKept) {
        void* raw = AllocationCounter::allocate(sizeof(Header) + size);
        if (!raw) {
            throw std::bad_alloc();
        }
        auto* header = static_cast<Header*>(raw);
        header->sizeClass = kLarge;
        return header + 1;
    }
    const std::size_t sizeClass = (size - 1) / kGrain;
    FreeBlock*& head = lists.heads[sizeClass];
    if (!head) {
        return cut(sizeClass);
    }
    FreeBlock* block = head;
    TF_UNPOISON(block, blockBytes(sizeClass) - sizeof(Header));
    head = block->next;
    return block;
}

void BlockRecycler::give(void* block) noexcept
{
    if (!block) {
        return;
    }
    Header* header = static_cast<Header*>(block) - 1;
    if (header->sizeClass == kLarge) {
        std::free(header);
        return;
    }
    FreeBlock*& head = lists.heads[header->sizeClass];
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = head;
    head = freed;
    TF_POISON(block, blockBytes(header->sizeClass) - sizeof(Header));
}

} // namespace tf
