#pragma once

#include <cstdint>

#include "world/builtin_kinds.h"

namespace glimmor {

class GameObject;
class ObjectType;

// The terrain of one board position. An object standing here is only referenced;
// the board's objects list owns it.
struct Tile {
    std::uint8_t kind = kindByte(BuiltinKind::Empty);
    std::uint8_t glyph = 32;
    std::uint8_t colour = 0;
    GameObject* object = nullptr;
};

struct Appearance {
    std::uint8_t glyph;
    std::uint8_t colour;
    bool operator==(const Appearance&) const = default;
};

// The object's look when one stands on the tile, else the terrain's.
Appearance tileAppearance(const Tile& tile);
bool tilesLookAlike(const Tile& a, const Tile& b);
bool brushMatchesTile(const ObjectType& brush, const Tile& tile);

}  // namespace glimmor
