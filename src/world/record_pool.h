#pragma once

#include <cstddef>
#include <new>

namespace glimmor {

// Fixed-size blocks for the records a world holds by the ten thousand (objects and their
// params). A large world is built and thrown away as a whole on every load, and taking
// its records from a free list costs a fraction of the general heap's work.
//
// Each thread takes and gives blocks through a list of its own, so the common case takes
// no lock. Blocks are kept as an array of addresses rather than a chain through the
// blocks: taking the next one then never waits for a read of a long-evicted block. A
// thread's list spills half its blocks into a shared depot when it grows long, refills
// from the depot when it runs dry, and hands everything over when the thread ends; so
// blocks freed on one thread (a world read on several threads is freed on one) serve
// the others again instead of piling up. Blocks are carved from slabs that are never
// returned: the memory of one world's records stays ready for the next. Under
// AddressSanitizer free blocks are poisoned, so a record used after it was deleted is
// still reported.
//
// The pooled classes declare class-level operator new and delete that come here; only a
// request of exactly their size is pooled (anything else goes to the general heap).
class RecordPool {
public:
    // blockSize is rounded up to a multiple of 16, the most any record needs; index picks
    // the pool's own slot in each thread's lists.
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

    // Blocks free in the shared depot and in the calling thread's own list.
    std::size_t depotCount() const;
    std::size_t localCount() const;

    static RecordPool& forObjects();
    static RecordPool& forParams();
    // Blocks of kSmallArrayBytes, for the short arrays every object holds (its params).
    static RecordPool& forSmallArrays();
    static constexpr std::size_t kSmallArrayBytes = 32;

private:
    struct Local;
    struct Depot;
    friend struct LocalLists;

    Local* local() const;
    Depot& depot() const;
    void* carveFreshBlock(Local& local);
    void refill(Local& local);
    void spill(Local& local, std::size_t keep);
    void handOver(Local& local);

    std::size_t recordSize_;
    std::size_t blockSize_;
    int index_;
};

// A std:: allocator that takes arrays of up to RecordPool::kSmallArrayBytes from the
// small-array pool and larger ones from the general heap.
template <class T>
struct SmallArrayAllocator {
    using value_type = T;

    SmallArrayAllocator() = default;
    template <class U>
    SmallArrayAllocator(const SmallArrayAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n <= RecordPool::kSmallArrayBytes / sizeof(T)) return static_cast<T*>(RecordPool::forSmallArrays().take());
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* block, std::size_t n) noexcept {
        if (n <= RecordPool::kSmallArrayBytes / sizeof(T))
            RecordPool::forSmallArrays().give(block);
        else
            ::operator delete(block);
    }

    template <class U>
    bool operator==(const SmallArrayAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace glimmor
