/*
 * Compares tiles and brushes by look, letting a standing object hide the terrain beneath it.
 */
#include "world/tile.h"

#include "world/game_object.h"
#include "world/object_type.h"

namespace glimmor {

namespace {

template <class A, class B>
bool sameLook(const A& a, const B& b) {
    return a.kind == b.kind && a.glyph == b.glyph && a.colour == b.colour;
}

}  // namespace

Appearance tileAppearance(const Tile& tile) {
    if (tile.object) return {tile.object->glyph, tile.object->colour};
    return {tile.glyph, tile.colour};
}

// One tile with an object and one without never match, even with equal looks.
bool tilesLookAlike(const Tile& a, const Tile& b) {
    if (b.object) return a.object && sameLook(*a.object, *b.object);
    return !a.object && sameLook(a, b);
}

bool brushMatchesTile(const ObjectType& brush, const Tile& tile) {
    if (tile.object) {
        // One matching member is enough; a brush without members never matches an object.
        for (const GameObject& member : brush.members)
            if (sameLook(member, *tile.object)) return true;
        return false;
    }
    return brush.members.empty() && sameLook(brush, tile);
}

}  // namespace glimmor
