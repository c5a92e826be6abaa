#pragma once

#include <cstddef>
#include <new>

namespace glimmor {

// Fixed-size blocks for the records a world holds by the ten thousand (objects and their
// params). A large world is built and thrown away as a whole on every load, and taking
// its records from a free list costs a fraction of the general heap's work.
//
// Free blocks are kept as an array of addresses rather than a chain through the blocks:
// taking the next block then never waits for a read of the (long since evicted) block
// before it. Each thread keeps its own free list, so no lock is taken; a block freed on
// another thread than the one that made it simply joins that thread's list. Blocks are carved
// from slabs that are never returned: the memory of one world's records stays ready for
// the next. Under AddressSanitizer free blocks are poisoned, so a record used after it
// was deleted is still reported.
//
// The pooled classes declare class-level operator new and delete that come here; only a
// request of exactly their size is pooled (anything else goes to the general heap).
class RecordPool {
public:
    // blockSize is rounded up to a multiple of 16, the most any record needs; index picks
    // the pool's own slot in each thread's free lists.
    constexpr RecordPool(std::size_t recordSize, int index)
        : recordSize_(recordSize), blockSize_((recordSize + 15) / 16 * 16), index_(index) {}
    RecordPool(const RecordPool&) = delete;
    RecordPool& operator=(const RecordPool&) = delete;

    void* take();
    void give(void* block);
    // For the class-level operators: a request of the record's size is pooled, any other
    // size (a derived class) goes to the general heap.
    void* takeSized(std::size_t size) { return size == recordSize_ ? take() : ::operator new(size); }
    void giveSized(void* block, std::size_t size) {
        if (size == recordSize_)
            give(block);
        else
            ::operator delete(block);
    }
    std::size_t blockSize() const { return blockSize_; }

    static RecordPool& forObjects();
    static RecordPool& forParams();

private:
    struct Local {
        void** free;
        std::size_t freeCount;
        std::size_t freeCapacity;
        unsigned char* carve;
        unsigned char* carveEnd;
    };

    Local& local() const;
    void* carveFreshBlock(Local& local);
    static void growFreeList(Local& local);

    std::size_t recordSize_;
    std::size_t blockSize_;
    int index_;
};

}  // namespace glimmor
