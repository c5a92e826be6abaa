/*
 * Gives each new object a fresh id from the shared counter, and duplicates an object by copying
 * its fields but never its id.
 */
#include "world/game_object.h"

#include "world/ids.h"

namespace glimmor {

GameObject::GameObject() : id(takeObjectId()) {}

GameObject::GameObject(std::string_view objectName) : ObjectFields(objectName), id(takeObjectId()) {}

GameObject::GameObject(std::string objectName, std::uint8_t objectKind, std::uint8_t objectGlyph,
                       std::uint8_t objectColour)
    : id(takeObjectId()) {
    kind = objectKind;
    glyph = objectGlyph;
    colour = objectColour;
    name = std::move(objectName);
}

std::unique_ptr<GameObject> GameObject::copy(const GameObject& source, bool halveParams) {
    auto c = std::make_unique<GameObject>();
    c->fields() = source.fields();
    c->x = 0;
    c->y = 0;
    // The shift rounds down, so 5 becomes 2 and -3 becomes -2.
    if (halveParams) c->params.halve();
    return c;
}

}  // namespace glimmor
