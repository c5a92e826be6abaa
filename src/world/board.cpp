#include "world/board.h"

#include <algorithm>
#include <iterator>

#include "world/builtin_kinds.h"
#include "world/ids.h"
#include "world/object_type.h"

namespace glimmor {

namespace {

// Walks stored terrain three bytes a tile, so that a vector is made from it in one pass.
class StoredTiles {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Tile;
    using difference_type = std::ptrdiff_t;
    using pointer = const Tile*;
    using reference = Tile;

    explicit StoredTiles(const std::uint8_t* at) : at_(at) {}
    Tile operator*() const { return Tile{at_[0], at_[1], at_[2], nullptr}; }
    StoredTiles& operator++() {
        at_ += 3;
        return *this;
    }
    StoredTiles operator++(int) {
        StoredTiles before = *this;
        at_ += 3;
        return before;
    }
    bool operator==(const StoredTiles&) const = default;

private:
    const std::uint8_t* at_;
};

}  // namespace

Board::Board() : Board(60, 25) {}

Board::Board(int width, int height) : id(takeBoardId()) {
    setSize(width, height);
}

void Board::setSize(int newWidth, int newHeight) {
    clearObjects();
    width_ = std::max(0, newWidth);
    height_ = std::max(0, newHeight);
    // A new vector rather than assign: a smaller board gives back the larger one's room.
    tiles_ = std::vector<Tile>(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
}

void Board::setTerrain(int newWidth, int newHeight, std::span<const std::uint8_t> bytes) {
    clearObjects();
    width_ = std::max(0, newWidth);
    height_ = std::max(0, newHeight);
    const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    // Made once from the bytes rather than made Empty and then overwritten.
    const std::size_t stored = std::min(count, bytes.size() / 3);
    std::vector<Tile> made(StoredTiles(bytes.data()), StoredTiles(bytes.data() + 3 * stored));
    made.resize(count);
    tiles_ = std::move(made);
}

std::size_t Board::overheadBytes() const {
    static const std::size_t inPlace = std::string().capacity();
    const std::size_t nameHeap = name.capacity() > inPlace ? name.capacity() + 1 : 0;
    const std::size_t objectSlots = objects_.items().capacity() - objects_.items().size();
    return sizeof(Board) + nameHeap + (tiles_.capacity() - tiles_.size()) * sizeof(Tile) +
           objectSlots * sizeof(std::unique_ptr<GameObject>) + objectsById_.spareBytes();
}

Tile* Board::tileAt(int x, int y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return nullptr;
    return &tiles_[static_cast<std::size_t>(x) +
                   static_cast<std::size_t>(y) * static_cast<std::size_t>(width_)];
}

const Tile* Board::tileAt(int x, int y) const {
    return const_cast<Board*>(this)->tileAt(x, y);
}

void Board::makeTitleScreen(int newWidth, int newHeight) {
    id = 1;
    name = "Title Screen";
    setSize(newWidth, newHeight);
}

GameObject* Board::addObject(std::unique_ptr<GameObject> object) {
    GameObject* raw = objects_.append(std::move(object));
    if (!raw) return nullptr;
    // Files may carry several objects of one id: the first keeps the entry. Ids mostly come
    // in rising order, and one above every id entered so far cannot be there yet.
    const auto key = static_cast<std::uint32_t>(raw->id);
    if (key > keyBound_) {
        objectsById_.addNew(key, raw);
        keyBound_ = key;
    } else {
        objectsById_.add(key, raw);
    }
    return raw;
}

void Board::reserveObjects(int n) {
    const int total = objects_.count() + std::max(0, n);
    objects_.reserve(total);
    objectsById_.reserve(static_cast<std::size_t>(total));
}

void Board::attachToTile(GameObject& object) {
    if (Tile* tile = tileAt(object.x, object.y)) tile->object = &object;
}

void Board::detachFromTiles(const GameObject* object) {
    // An editor may have moved the object without its tile; then look everywhere.
    if (Tile* tile = tileAt(object->x, object->y); tile && tile->object == object) {
        tile->object = nullptr;
        return;
    }
    for (Tile& tile : tiles_)
        if (tile.object == object) tile.object = nullptr;
}

void Board::removeObject(GameObject* object) {
    if (!object || !objects_.contains(object)) return;
    detachFromTiles(object);
    const auto key = static_cast<std::uint32_t>(object->id);
    const bool entered = objectsById_.find(key) == object;
    objects_.remove(object);
    if (!entered) return;
    objectsById_.take(key);
    // The next object of the same id, if any, takes over the entry.
    for (GameObject& other : objects_) {
        if (static_cast<std::uint32_t>(other.id) == key) {
            objectsById_.set(key, &other);
            break;
        }
    }
}

void Board::clearObjects() {
    for (Tile& tile : tiles_) tile.object = nullptr;
    objectsById_.reset();
    keyBound_ = 0;
    objects_.clear();
}

void Board::placeBrush(const ObjectType& brush, Tile& tile, int x, int y, bool halveParams) {
    const GameObject* prototype = brush.firstMember();
    if (prototype && !tile.object && objects_.count() >= kMaxBoardObjects) return;

    if (prototype && prototype->kind == BuiltinKind::Player) {
        for (GameObject& player : objects_) {
            if (player.kind != BuiltinKind::Player) continue;
            Tile* old = tileAt(player.x, player.y);
            if (!old) continue;
            if (old->object == &player) old->object = nullptr;
            // Whatever stood on the target tile would be left unreachable: it goes.
            if (tile.object && tile.object != &player) removeObject(tile.object);
            player.x = static_cast<std::uint8_t>(x);
            player.y = static_cast<std::uint8_t>(y);
            tile.object = &player;
            return;
        }
    }

    if (prototype) {
        std::unique_ptr<GameObject> placed = GameObject::copy(*prototype, halveParams);
        placed->x = static_cast<std::uint8_t>(x);
        placed->y = static_cast<std::uint8_t>(y);
        if (tile.object) removeObject(tile.object);
        tile.object = addObject(std::move(placed));
        return;
    }

    tile.kind = brush.kind;
    tile.glyph = brush.glyph;
    tile.colour = brush.colour;
    if (tile.object) removeObject(tile.object);
    tile.object = nullptr;
}

}  // namespace glimmor
