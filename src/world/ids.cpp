/*
 * Hands out board and object ids from two counters that start at 1; the advance functions only
 * raise them, while a checkpoint that is not kept sets both back.
 */
#include "world/ids.h"

#include <limits>

namespace glimmor {

namespace {

std::uint16_t boardCounter = 1;
// Unsigned, so that it wraps like the 32-bit counter it models without overflow.
std::uint32_t objectCounter = 1;

}  // namespace

std::uint16_t takeBoardId() {
    return boardCounter++;
}
std::int32_t takeObjectId() {
    return static_cast<std::int32_t>(objectCounter++);
}

std::uint16_t peekBoardId() {
    return boardCounter;
}
std::int32_t peekObjectId() {
    return static_cast<std::int32_t>(objectCounter);
}

void advanceBoardIdPast(std::uint16_t id) {
    // With 10 next, 12 moves the counter to 13 and 4 leaves it alone. The highest id is passed
    // over, since one more would wrap to 0.
    if (id >= boardCounter && id != std::numeric_limits<std::uint16_t>::max())
        boardCounter = static_cast<std::uint16_t>(id + 1);
}

void advanceObjectIdPast(std::int32_t id) {
    if (id >= peekObjectId() && id != std::numeric_limits<std::int32_t>::max())
        objectCounter = static_cast<std::uint32_t>(id) + 1u;
}

IdCheckpoint::IdCheckpoint() : board_(boardCounter), object_(objectCounter) {}

IdCheckpoint::~IdCheckpoint() {
    if (kept_) return;
    boardCounter = board_;
    objectCounter = object_;
}

}  // namespace glimmor
