#pragma once

#include <cstdint>

namespace glimmor {

// The process-wide id counters. Every Board and GameObject constructed takes the
// next value, including records about to be read from a file (which then keep
// their stored id instead).
std::uint16_t takeBoardId();
std::int32_t takeObjectId();

// The values the next construction will take.
std::uint16_t peekBoardId();
std::int32_t peekObjectId();

// After a load: the counters move past the highest id read, so a record made
// later never repeats an id that is already in the world.
void advanceBoardIdPast(std::uint16_t id);
void advanceObjectIdPast(std::int32_t id);

// Notes both counters and, unless kept, puts them back when it goes: a record read from
// a file that turns out damaged then uses up no ids.
class IdCheckpoint {
public:
    IdCheckpoint();
    ~IdCheckpoint();
    IdCheckpoint(const IdCheckpoint&) = delete;
    IdCheckpoint& operator=(const IdCheckpoint&) = delete;

    void keep() { kept_ = true; }

private:
    std::uint16_t board_;
    std::uint32_t object_;
    bool kept_ = false;
};

}  // namespace glimmor
