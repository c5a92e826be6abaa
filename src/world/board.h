#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/name_table.h"
#include "core/owning_list.h"
#include "world/game_object.h"
#include "world/tile.h"

namespace glimmor {

class ObjectType;

inline constexpr int kMaxBoardObjects = 1500;
inline constexpr int kMaxBoardSide = 256;

struct BoardShape {
    const char* name;
    int width;
    int height;
};

// The sizes offered when a board is inserted.
inline constexpr BoardShape kBoardShapes[] = {
    {"Normal", 60, 25},         {"Small", 36, 15}, {"Tiny", 12, 5},    {"Long", 60, 11},
    {"Tall / SideBar", 20, 25}, {"Big", 120, 50},  {"Huge", 240, 100}, {"Handheld", 30, 20},
};

// One playfield. The board owns its placed objects; tiles and objectsById only refer
// to them, and the operations below keep the three in step.
class Board {
public:
    // Defaults, an id from the counter, then setSize(60, 25).
    Board();
    // The same with setSize(width, height): a reader makes its boards at their stored size.
    Board(int width, int height);
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    // Deletes every tile and object, then makes width x height fresh tiles (holding no room
    // for more).
    void setSize(int newWidth, int newHeight);
    // The same, each tile made from three stored bytes (kind, glyph, colour) in row-major
    // order; tiles past the end of `bytes` are Empty.
    void setTerrain(int newWidth, int newHeight, std::span<const std::uint8_t> bytes);
    int width() const { return width_; }
    int height() const { return height_; }

    Tile* tileAt(int x, int y);
    const Tile* tileAt(int x, int y) const;
    // Row-major: tile (x, y) is element x + y * width.
    std::span<const Tile> tiles() const { return tiles_; }
    std::span<Tile> tiles() { return tiles_; }

    // id 1, "Title Screen", the given size.
    void makeTitleScreen(int newWidth, int newHeight);

    // Paints one tile (at x, y) with a brush; see the board editor for when params are halved.
    void placeBrush(const ObjectType& brush, Tile& tile, int x, int y, bool halveParams);

    const OwningList<GameObject>& objects() const { return objects_; }
    int objectCount() const { return objects_.count(); }
    GameObject* objectById(std::int32_t objectId) const {
        return objectsById_.find(static_cast<std::uint32_t>(objectId));
    }
    const IdTable<GameObject>& objectsById() const { return objectsById_; }

    // Appends the object and enters it under its id (the first object of an id keeps
    // the table entry). The tile at its position is not changed; see attachToTile.
    GameObject* addObject(std::unique_ptr<GameObject> object);
    // Room for n more objects, for a reader that knows how many follow.
    void reserveObjects(int n);
    // Makes the tile at the object's position refer to it, when that lies inside the board.
    void attachToTile(GameObject& object);
    // Unlinks and deletes the object; no tile or table entry refers to it afterwards.
    void removeObject(GameObject* object);
    void clearObjects();

    // The memory the board holds beyond one record per tile and per object (with its list
    // and table slots): its own record, its name's text and any spare room. A world may hold
    // thousands of tiny boards, so this stays small.
    std::size_t overheadBytes() const;

    std::string name;
    std::int32_t maxShots = 255;
    std::int32_t lighting = 0;
    std::int32_t reenterWhenZapped = 0;
    std::int32_t exitNorth = -1;
    std::int32_t exitSouth = -1;
    std::int32_t exitEast = -1;
    std::int32_t exitWest = -1;
    std::int32_t timeLimit = 0;
    std::uint16_t id;

private:
    void detachFromTiles(const GameObject* object);

    int width_ = 0;
    int height_ = 0;
    std::vector<Tile> tiles_;
    OwningList<GameObject> objects_;
    IdTable<GameObject> objectsById_;
    // At least every key objectsById_ holds (removals leave it as it is).
    std::uint32_t keyBound_ = 0;
};

}  // namespace glimmor
