#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "world/game_object.h"

namespace glimmor {

class Board;

// One board's undo steps: whole-board snapshots, oldest first, at most kMostSnapshots.
// index() is the snapshot that shows the board's present state.
class UndoHistory {
public:
    static constexpr int kMostSnapshots = 16;

    UndoHistory();
    ~UndoHistory();
    UndoHistory(UndoHistory&&) noexcept;
    UndoHistory& operator=(UndoHistory&&) noexcept;

    // Records the board unless it equals the snapshot at index (then nothing happens): drops
    // the redo states after index, appends, drops the oldest beyond kMostSnapshots, and index
    // becomes the last. Answers whether a step was recorded.
    bool record(const Board& board);
    // The snapshot at index becomes the board now, dropping any redo states: a run of edits
    // grows one step instead of adding one per edit. Records when there is none yet.
    void amend(const Board& board);
    // Exactly one snapshot: the board now.
    void reset(const Board& board);
    // A board that differs from the snapshot at index is recorded first, so that no edit is
    // lost: undo can then step back from it and redo bring it back. Then index - 1 (not below
    // 0) and restore; false when index did not move.
    bool undo(Board& board);
    // index + 1 (not past the last) and restore; false when index did not move, also when the
    // board differed from the snapshot at index and was recorded as a new step instead.
    bool redo(Board& board);

    int index() const { return index_; }
    int count() const { return static_cast<int>(snapshots_.size()); }
    // The memory the snapshots hold (their records and heap blocks, without the allocator's
    // own bookkeeping).
    std::size_t bytes() const;

private:
    static constexpr std::uint32_t kNoObject = 0xFFFFFFFFu;

    // A tile as a plain value; object indexes the snapshot's objects.
    struct TileValue {
        std::uint8_t kind;
        std::uint8_t glyph;
        std::uint8_t colour;
        std::uint32_t object;
    };

    // The board's size, its tiles and copies of its objects (with params, code and position)
    // in the order of its objects list.
    struct Snapshot {
        int width = 0;
        int height = 0;
        std::vector<TileValue> tiles;
        std::vector<std::unique_ptr<GameObject>> objects;
    };

    static Snapshot take(const Board& board);
    static bool shows(const Snapshot& snapshot, const Board& board);
    static void restore(const Snapshot& snapshot, Board& board);
    static std::size_t bytesOf(const Snapshot& snapshot);

    std::vector<Snapshot> snapshots_;
    int index_ = 0;
};

}  // namespace glimmor
