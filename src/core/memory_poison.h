#pragma once

#include <cstddef>

#if defined(__has_include)
#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#endif

namespace glimmor {

// Memory a cache holds for reuse is marked unusable under AddressSanitizer, so a record
// used after it was freed is still reported; elsewhere these do nothing.
inline void poisonMemory(const void* start, std::size_t bytes) {
#ifdef ASAN_POISON_MEMORY_REGION
    ASAN_POISON_MEMORY_REGION(start, bytes);
#else
    (void)start;
    (void)bytes;
#endif
}

inline void unpoisonMemory(const void* start, std::size_t bytes) {
#ifdef ASAN_UNPOISON_MEMORY_REGION
    ASAN_UNPOISON_MEMORY_REGION(start, bytes);
#else
    (void)start;
    (void)bytes;
#endif
}

}  // namespace glimmor
