#include "world/record_pool.h"

#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#include "world/game_object.h"
#include "world/object_params.h"

#if defined(__has_include)
#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#endif

namespace glimmor {

namespace {

constexpr std::size_t kSlabBytes = 256 * 1024;
constexpr int kPools = 2;

constinit RecordPool objectPool(sizeof(GameObject), 0);
constinit RecordPool paramPool(sizeof(ObjectParam), 1);

// Every slab ever made, so that its blocks stay reachable (and are not reported as
// leaked) while they wait in some thread's free list.
void keepSlab(void* slab) {
    static std::mutex guard;
    static auto* slabs = new std::vector<void*>;
    const std::lock_guard<std::mutex> lock(guard);
    slabs->push_back(slab);
}

}  // namespace

RecordPool& RecordPool::forObjects() { return objectPool; }
RecordPool& RecordPool::forParams() { return paramPool; }

RecordPool::Local& RecordPool::local() const {
    static thread_local Local locals[kPools];
    return locals[index_];
}

void* RecordPool::take() {
    Local& l = local();
    if (l.freeCount != 0) {
        void* block = l.free[--l.freeCount];
        ASAN_UNPOISON_MEMORY_REGION(block, blockSize_);
        return block;
    }
    return carveFreshBlock(l);
}

void* RecordPool::carveFreshBlock(Local& l) {
    if (static_cast<std::size_t>(l.carveEnd - l.carve) < blockSize_) {
        auto* slab = static_cast<unsigned char*>(::operator new(kSlabBytes));
        keepSlab(slab);
        ASAN_POISON_MEMORY_REGION(slab, kSlabBytes);
        l.carve = slab;
        l.carveEnd = slab + kSlabBytes;
    }
    void* block = l.carve;
    l.carve += blockSize_;
    ASAN_UNPOISON_MEMORY_REGION(block, blockSize_);
    return block;
}

void RecordPool::growFreeList(Local& l) {
    // The list only grows, to the most blocks ever free at once.
    const std::size_t capacity = l.freeCapacity == 0 ? 4096 : l.freeCapacity * 2;
    auto* grown = static_cast<void**>(::operator new(capacity * sizeof(void*)));
    if (l.freeCount != 0) std::memcpy(grown, l.free, l.freeCount * sizeof(void*));
    ::operator delete(l.free);
    l.free = grown;
    l.freeCapacity = capacity;
}

void RecordPool::give(void* block) {
    Local& l = local();
    if (l.freeCount == l.freeCapacity) growFreeList(l);
    l.free[l.freeCount++] = block;
    ASAN_POISON_MEMORY_REGION(block, blockSize_);
}

}  // namespace glimmor
