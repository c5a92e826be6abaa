#include "world/record_pool.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <vector>

#include "core/memory_poison.h"
#include "world/game_object.h"
#include "world/object_params.h"

namespace glimmor {

namespace {

constexpr std::size_t kSlabBytes = 256 * 1024;
constexpr int kPools = 3;
// A thread's list moves blocks to or from the depot this many at a time, and holds at
// most twice as many before it spills.
constexpr std::size_t kBatch = 2048;

constinit RecordPool objectPool(sizeof(GameObject), 0);
constinit RecordPool paramPool(sizeof(ObjectParam), 1);
constinit RecordPool smallArrayPool(RecordPool::kSmallArrayBytes, 2);

}  // namespace

struct RecordPool::Local {
    std::vector<void*> free;
    unsigned char* carve = nullptr;
    unsigned char* carveEnd = nullptr;
};

struct RecordPool::Depot {
    std::mutex guard;
    std::vector<void*> free;
    // Every slab ever made, so that its blocks stay reachable (and are not reported as
    // leaked) while they wait in some list.
    std::vector<void*> slabs;
};

namespace {

// Set once the thread's lists are gone: blocks freed later on it (by records destroyed
// at exit) go straight to the depot.
constinit thread_local bool listsGone = false;

}  // namespace

// The calling thread's lists, handed to the depots when the thread ends.
struct LocalLists {
    RecordPool::Local pools[kPools];
    ~LocalLists() {
        listsGone = true;
        objectPool.handOver(pools[0]);
        paramPool.handOver(pools[1]);
        smallArrayPool.handOver(pools[2]);
    }
};

RecordPool& RecordPool::forObjects() { return objectPool; }
RecordPool& RecordPool::forParams() { return paramPool; }
RecordPool& RecordPool::forSmallArrays() { return smallArrayPool; }

RecordPool::Depot& RecordPool::depot() const {
    // Never destroyed: records may be freed by destructors that run after it would be.
    static Depot* depots = new Depot[kPools];
    return depots[index_];
}

RecordPool::Local* RecordPool::local() const {
    if (listsGone) return nullptr;
    static thread_local LocalLists lists;
    return &lists.pools[index_];
}

void* RecordPool::take() {
    Local* l = local();
    if (!l) {
        Depot& d = depot();
        const std::lock_guard<std::mutex> lock(d.guard);
        // Only while the thread ends; a block made here joins the pool when it is freed.
        if (d.free.empty()) return ::operator new(blockSize_);
        void* block = d.free.back();
        d.free.pop_back();
        unpoisonMemory(block, blockSize_);
        return block;
    }
    if (l->free.empty()) refill(*l);
    void* block = l->free.back();
    l->free.pop_back();
    unpoisonMemory(block, blockSize_);
    return block;
}

void RecordPool::give(void* block) {
    poisonMemory(block, blockSize_);
    Local* l = local();
    if (!l) {
        Depot& d = depot();
        const std::lock_guard<std::mutex> lock(d.guard);
        d.free.push_back(block);
        return;
    }
    if (l->free.capacity() == 0) l->free.reserve(2 * kBatch + 1);
    l->free.push_back(block);
    if (l->free.size() > 2 * kBatch) spill(*l, kBatch);
}

void RecordPool::refill(Local& l) {
    {
        Depot& d = depot();
        const std::lock_guard<std::mutex> lock(d.guard);
        const std::size_t n = std::min(kBatch, d.free.size());
        l.free.insert(l.free.end(), d.free.end() - static_cast<std::ptrdiff_t>(n), d.free.end());
        d.free.resize(d.free.size() - n);
    }
    // With the depot dry (the free blocks wait in other threads' lists), a whole batch is
    // carved at once: the next takes need no lock either.
    if (l.free.empty()) {
        if (l.free.capacity() == 0) l.free.reserve(2 * kBatch + 1);
        for (std::size_t i = 0; i < kBatch; ++i) {
            void* block = carveFreshBlock(l);
            poisonMemory(block, blockSize_);
            l.free.push_back(block);
        }
    }
}

void RecordPool::spill(Local& l, std::size_t keep) {
    if (l.free.size() <= keep) return;
    Depot& d = depot();
    const std::lock_guard<std::mutex> lock(d.guard);
    // The oldest blocks go; the newest stay, as the likeliest to be in the processor's caches.
    const auto end = l.free.begin() + static_cast<std::ptrdiff_t>(l.free.size() - keep);
    d.free.insert(d.free.end(), l.free.begin(), end);
    l.free.erase(l.free.begin(), end);
}

void RecordPool::handOver(Local& l) {
    // The uncarved rest of the thread's slab would be lost with the thread.
    while (static_cast<std::size_t>(l.carveEnd - l.carve) >= blockSize_) {
        l.free.push_back(l.carve);
        l.carve += blockSize_;
    }
    spill(l, 0);
}

void* RecordPool::carveFreshBlock(Local& l) {
    if (static_cast<std::size_t>(l.carveEnd - l.carve) < blockSize_) {
        auto* slab = static_cast<unsigned char*>(::operator new(kSlabBytes));
        {
            Depot& d = depot();
            const std::lock_guard<std::mutex> lock(d.guard);
            d.slabs.push_back(slab);
        }
        poisonMemory(slab, kSlabBytes);
        l.carve = slab;
        l.carveEnd = slab + kSlabBytes;
    }
    void* block = l.carve;
    l.carve += blockSize_;
    unpoisonMemory(block, blockSize_);
    return block;
}

std::size_t RecordPool::depotCount() const {
    Depot& d = depot();
    const std::lock_guard<std::mutex> lock(d.guard);
    return d.free.size();
}

std::size_t RecordPool::localCount() const {
    const Local* l = local();
    return l ? l->free.size() : 0;
}

}  // namespace glimmor
