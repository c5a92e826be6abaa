/*
 * Fills a brush from a tile or another brush: kind, glyph and colour are copied, the members give
 * way to at most one fresh copy, and the name stays.
 */
#include "world/object_type.h"

#include "world/builtin_kinds.h"
#include "world/tile.h"

namespace glimmor {

namespace {

void replaceMembers(OwningList<GameObject>& members, const GameObject* source) {
    members.clear();
    if (source) members.append(GameObject::copy(*source, false));
}

}  // namespace

void ObjectType::resetToEmpty() {
    kind = kindByte(BuiltinKind::Empty);
    glyph = 32;
    colour = 0;
    members.clear();
}

void ObjectType::takeFromTile(const Tile& tile) {
    kind = tile.kind;
    glyph = tile.glyph;
    colour = tile.colour;
    replaceMembers(members, tile.object);
}

void ObjectType::copyFrom(const ObjectType& other) {
    // Without this, clearing the members would destroy the object about to be copied.
    if (&other == this) return;
    kind = other.kind;
    glyph = other.glyph;
    colour = other.colour;
    replaceMembers(members, other.firstMember());
}

}  // namespace glimmor
