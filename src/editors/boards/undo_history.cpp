/*
 * Stores whole boards as snapshots and puts them back. take() turns the links from tiles to
 * objects into list positions, shows() compares a board with a snapshot through them, and
 * restore() turns them back into pointers to fresh copies. Both undo() and redo() call record()
 * first, so an edit nobody recorded becomes a step of its own before index_ moves. Once there is a
 * snapshot, index_ stays within 0 to count() - 1.
 */
#include "editors/boards/undo_history.h"

#include <algorithm>
#include <string>
#include <utility>

#include "world/board.h"

namespace glimmor {

namespace {

// A copy that keeps the position, which GameObject::copy resets.
std::unique_ptr<GameObject> copyInPlace(const GameObject& source) {
    std::unique_ptr<GameObject> c = GameObject::copy(source, false);
    c->x = source.x;
    c->y = source.y;
    return c;
}

// Everything of an object except its id, which every copy renews.
bool sameObject(const GameObject& a, const GameObject& b) {
    return a.fields() == b.fields();
}

// The heap block a string holds beyond its own record, none while it fits inside.
std::size_t heapOf(const std::string& text) {
    // An empty string's capacity is the room inside the record itself; a larger capacity means a
    // heap block, which has one more byte for the terminator.
    static const std::size_t inPlace = std::string().capacity();
    return text.capacity() > inPlace ? text.capacity() + 1 : 0;
}

std::size_t bytesOfObject(const GameObject& object) {
    std::size_t n = sizeof(GameObject) + heapOf(object.name);
    n += object.params.heapBytes();
    // The string records are already counted with the object and its params; only their heap
    // blocks are added here and for the code.
    for (const ObjectParam& p : object.params.entries()) n += heapOf(p.name);
    if (object.code) n += heapOf(*object.code);
    return n;
}

}  // namespace

UndoHistory::UndoHistory() = default;
UndoHistory::~UndoHistory() = default;
UndoHistory::UndoHistory(UndoHistory&&) noexcept = default;
UndoHistory& UndoHistory::operator=(UndoHistory&&) noexcept = default;

UndoHistory::Snapshot UndoHistory::take(const Board& board) {
    Snapshot s;
    s.width = board.width();
    s.height = board.height();
    const auto& objects = board.objects().items();
    s.objects.reserve(objects.size());
    // Object -> its place in the list, looked up by address for the tiles that refer to it.
    std::vector<std::pair<const GameObject*, std::uint32_t>> places;
    places.reserve(objects.size());
    for (const auto& object : objects) {
        // The size before the push is the place this object is about to get.
        places.emplace_back(object.get(), static_cast<std::uint32_t>(s.objects.size()));
        s.objects.push_back(copyInPlace(*object));
    }
    std::sort(places.begin(), places.end());
    s.tiles.reserve(board.tiles().size());
    for (const Tile& tile : board.tiles()) {
        std::uint32_t object = kNoObject;
        if (tile.object) {
            // Sorted by address, so each tile costs a binary search rather than a walk through all
            // objects. Place 0 is the lowest possible, so the search lands on the entry with this
            // address if there is one.
            const auto found = std::lower_bound(
                places.begin(), places.end(),
                std::make_pair(static_cast<const GameObject*>(tile.object), std::uint32_t{0}));
            if (found != places.end() && found->first == tile.object) object = found->second;
        }
        s.tiles.push_back(TileValue{tile.kind, tile.glyph, tile.colour, object});
    }
    return s;
}

bool UndoHistory::shows(const Snapshot& snapshot, const Board& board) {
    const auto& objects = board.objects().items();
    // Checked before the loops, which index the snapshot's lists by the board's sizes.
    if (snapshot.width != board.width() || snapshot.height != board.height() ||
        snapshot.objects.size() != objects.size())
        return false;
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (!sameObject(*objects[i], *snapshot.objects[i])) return false;
    const auto tiles = board.tiles();
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const Tile& tile = tiles[i];
        const TileValue& value = snapshot.tiles[i];
        if (tile.kind != value.kind || tile.glyph != value.glyph || tile.colour != value.colour) return false;
        if (!tile.object) {
            if (value.object != kNoObject) return false;
        } else if (value.object >= objects.size() || objects[value.object].get() != tile.object) {
            return false;
        }
    }
    return true;
}

void UndoHistory::restore(const Snapshot& snapshot, Board& board) {
    board.clearObjects();
    if (board.width() != snapshot.width || board.height() != snapshot.height)
        board.setSize(snapshot.width, snapshot.height);
    // New copies with new ids, in the recorded order; past the board's limit they are left
    // out without a word, and their tiles keep only their terrain.
    std::vector<GameObject*> placed;
    const std::size_t kept = std::min(snapshot.objects.size(), static_cast<std::size_t>(kMaxBoardObjects));
    placed.reserve(kept);
    for (std::size_t i = 0; i < kept; ++i)
        placed.push_back(board.addObject(copyInPlace(*snapshot.objects[i])));
    // Fetched after any change of size, so that it covers the tiles the board has now.
    const auto tiles = board.tiles();
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const TileValue& value = snapshot.tiles[i];
        tiles[i].kind = value.kind;
        tiles[i].glyph = value.glyph;
        tiles[i].colour = value.colour;
        // kNoObject and places past the kept objects both fail the test and leave the tile without
        // an object.
        tiles[i].object = value.object < placed.size() ? placed[value.object] : nullptr;
    }
}

std::size_t UndoHistory::bytesOf(const Snapshot& snapshot) {
    std::size_t n = snapshot.tiles.capacity() * sizeof(TileValue) +
                    snapshot.objects.capacity() * sizeof(std::unique_ptr<GameObject>);
    for (const auto& object : snapshot.objects) n += bytesOfObject(*object);
    return n;
}

bool UndoHistory::record(const Board& board) {
    // The first test fails only while there are no snapshots yet.
    if (index_ < count() && shows(snapshots_[static_cast<std::size_t>(index_)], board)) return false;
    // With 6 snapshots and index_ 3, numbers 4 and 5 go, the new one becomes number 4 and index_
    // follows it.
    if (index_ + 1 < count()) snapshots_.erase(snapshots_.begin() + index_ + 1, snapshots_.end());
    snapshots_.push_back(take(board));
    // One snapshot is added per call, so dropping one is enough to get back to the limit.
    if (count() > kMostSnapshots) snapshots_.erase(snapshots_.begin());
    index_ = count() - 1;
    return true;
}

void UndoHistory::amend(const Board& board) {
    if (snapshots_.empty()) {
        record(board);
        return;
    }
    Snapshot& shown = snapshots_[static_cast<std::size_t>(index_)];
    // An unchanged board returns before the erase and so keeps its redo states.
    if (shows(shown, board)) return;
    // After this the snapshot at index_ is the last one, which the next line replaces; its former
    // state can no longer be reached by undo.
    snapshots_.erase(snapshots_.begin() + index_ + 1, snapshots_.end());
    snapshots_.back() = take(board);
}

void UndoHistory::reset(const Board& board) {
    snapshots_.clear();
    snapshots_.push_back(take(board));
    index_ = 0;
}

bool UndoHistory::undo(Board& board) {
    if (snapshots_.empty()) return false;
    // Example: at index 2 of 0 to 4 with an unrecorded edit, this drops 3 and 4 and stores the
    // edit as 3; the step back then shows 2, and redo brings 3 back. With no edit it changes
    // nothing.
    record(board);
    if (index_ == 0) return false;
    --index_;
    restore(snapshots_[static_cast<std::size_t>(index_)], board);
    return true;
}

bool UndoHistory::redo(Board& board) {
    // The order matters: record() may change both index_ and count(), so the end of the list is
    // tested after it. If it did record, the states ahead are gone and there is nothing to redo.
    if (snapshots_.empty() || record(board) || index_ + 1 >= count()) return false;
    ++index_;
    restore(snapshots_[static_cast<std::size_t>(index_)], board);
    return true;
}

std::size_t UndoHistory::bytes() const {
    // The Snapshot records are counted here by capacity, spare ones included; bytesOf() adds only
    // what each one holds outside its record.
    std::size_t n = snapshots_.capacity() * sizeof(Snapshot);
    for (const Snapshot& s : snapshots_) n += bytesOf(s);
    return n;
}

}  // namespace glimmor
