#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/owning_list.h"
#include "world/game_object.h"

namespace glimmor {

struct Tile;

// One entry of the object library; the same record serves as the board editor's brush.
// Terrains have no members, a built-in object kind has its prototype as the one member,
// a custom type has one or more.
class ObjectType {
public:
    // A blank brush: painting with it leaves a tile of kind 0, glyph 0, colour 0.
    ObjectType() = default;
    ObjectType(std::string typeName, std::uint8_t typeKind, std::uint8_t typeGlyph, std::uint8_t typeColour)
        : name(std::move(typeName)), kind(typeKind), glyph(typeGlyph), colour(typeColour) {}
    ObjectType(const ObjectType&) = delete;
    ObjectType& operator=(const ObjectType&) = delete;

    GameObject* firstMember() const { return members.at(0); }

    // The look of Empty (glyph 32, colour 0) and no members.
    void resetToEmpty();
    // Picks up the tile's look and a copy of its object (params not halved), or none.
    void takeFromTile(const Tile& tile);
    // The other brush's look and a copy of its first member (params not halved), or none.
    void copyFrom(const ObjectType& other);

    std::string name;
    std::uint8_t kind = 0;
    std::uint8_t glyph = 0;
    std::uint8_t colour = 0;
    OwningList<GameObject> members;
};

}  // namespace glimmor
