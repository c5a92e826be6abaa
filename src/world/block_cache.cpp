#include "world/block_cache.h"

#include <mutex>
#include <vector>

#include "core/memory_poison.h"

namespace glimmor::block_cache {

namespace {

// Smaller blocks are cheap for the general heap; the cap bounds what is held back.
constexpr std::size_t kSmallestKept = 16 * 1024;
constexpr std::size_t kMostKeptBytes = 64 * 1024 * 1024;

struct Kept {
    void* block;
    std::size_t bytes;
};

// One cache for all threads: boards read on several threads are freed on one. Only
// large blocks come here, a few dozen per load, so the lock costs nothing worth noting.
struct Cache {
    std::mutex guard;
    std::vector<Kept> blocks;
    std::size_t keptBytes = 0;
};

Cache& cache() {
    // Never destroyed: blocks may be freed by destructors that run after it would be.
    static Cache* shared = new Cache;
    return *shared;
}

}  // namespace

void* take(std::size_t bytes) {
    if (bytes >= kSmallestKept) {
        Cache& c = cache();
        const std::lock_guard<std::mutex> lock(c.guard);
        // The newest block first: it is the likeliest to be still in the processor's caches.
        for (auto it = c.blocks.rbegin(); it != c.blocks.rend(); ++it) {
            if (it->bytes != bytes) continue;
            void* block = it->block;
            c.blocks.erase(std::next(it).base());
            c.keptBytes -= bytes;
            unpoisonMemory(block, bytes);
            return block;
        }
    }
    return ::operator new(bytes);
}

void give(void* block, std::size_t bytes) {
    if (!block) return;
    if (bytes >= kSmallestKept) {
        Cache& c = cache();
        const std::lock_guard<std::mutex> lock(c.guard);
        if (c.keptBytes + bytes <= kMostKeptBytes) {
            c.blocks.push_back(Kept{block, bytes});
            c.keptBytes += bytes;
            poisonMemory(block, bytes);
            return;
        }
    }
    ::operator delete(block);
}

}  // namespace glimmor::block_cache
