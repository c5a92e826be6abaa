#include "world/ids.h"

#include <atomic>
#include <limits>

namespace glimmor {

namespace {

// Atomic because boards of a large world file are read on several threads at once.
std::atomic<std::uint16_t> boardCounter{1};
std::atomic<std::uint32_t> objectCounter{1};

}  // namespace

std::uint16_t takeBoardId() { return boardCounter.fetch_add(1, std::memory_order_relaxed); }

// Wraps like the 32-bit counter it models (the counter is unsigned, so without overflow).
std::int32_t takeObjectId() { return static_cast<std::int32_t>(objectCounter.fetch_add(1, std::memory_order_relaxed)); }

void countObjectIds(std::uint32_t count) { objectCounter.fetch_add(count, std::memory_order_relaxed); }

std::uint16_t peekBoardId() { return boardCounter.load(std::memory_order_relaxed); }
std::int32_t peekObjectId() { return static_cast<std::int32_t>(objectCounter.load(std::memory_order_relaxed)); }

void advanceBoardIdPast(std::uint16_t id) {
    if (id >= peekBoardId() && id != std::numeric_limits<std::uint16_t>::max())
        boardCounter.store(static_cast<std::uint16_t>(id + 1), std::memory_order_relaxed);
}

void advanceObjectIdPast(std::int32_t id) {
    if (id >= peekObjectId() && id != std::numeric_limits<std::int32_t>::max())
        objectCounter.store(static_cast<std::uint32_t>(id) + 1u, std::memory_order_relaxed);
}

}  // namespace glimmor
