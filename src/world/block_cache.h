#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

namespace glimmor {

// Keeps large freed blocks (a board's tile array runs to hundreds of kilobytes) for the
// next request of the same size. Reopening a world frees every board and makes them
// again; without this, each fresh array would come back from the system one zeroed
// page at a time. The cache keeps blocks up to a fixed total; anything
// beyond that, and every small request, goes to the general heap.
namespace block_cache {

void* take(std::size_t bytes);
void give(void* block, std::size_t bytes);

// A byte buffer that goes back to the cache when it is dropped.
struct GiveBack {
    std::size_t bytes = 0;
    void operator()(std::uint8_t* block) const { give(block, bytes); }
};
using Bytes = std::unique_ptr<std::uint8_t[], GiveBack>;
inline Bytes takeBytes(std::size_t bytes) { return Bytes(static_cast<std::uint8_t*>(take(bytes)), GiveBack{bytes}); }

// At least `bytes`, rounded up so that buffers of nearly the same size (a file read
// again after a small change, a board written again) share cached blocks.
inline std::size_t shareableSize(std::size_t bytes) {
    constexpr std::size_t kStep = 64 * 1024;
    return (bytes + kStep - 1) / kStep * kStep;
}

}  // namespace block_cache

// A std:: allocator drawing on the block cache.
template <class T>
struct RecyclingAllocator {
    using value_type = T;

    RecyclingAllocator() = default;
    template <class U>
    RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(block_cache::take(n * sizeof(T)));
    }
    void deallocate(T* block, std::size_t n) noexcept { block_cache::give(block, n * sizeof(T)); }

    template <class U>
    bool operator==(const RecyclingAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace glimmor
