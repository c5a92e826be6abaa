#include "world/game_object.h"

#include "world/ids.h"

namespace glimmor {

GameObject::GameObject() : id(takeObjectId()) {}

GameObject::GameObject(std::string objectName, std::uint8_t objectKind, std::uint8_t objectGlyph,
                       std::uint8_t objectColour)
    : kind(objectKind),
      glyph(objectGlyph),
      colour(objectColour),
      name(std::move(objectName)),
      id(takeObjectId()) {}

std::unique_ptr<GameObject> GameObject::copy(const GameObject& source, bool halveParams) {
    auto c = std::make_unique<GameObject>(source.name, source.kind, source.glyph, source.colour);
    c->group = source.group;
    c->dx = source.dx;
    c->dy = source.dy;
    c->reservedA = source.reservedA;
    c->reservedB = source.reservedB;
    c->pushType = source.pushType;
    c->reservedC = source.reservedC;
    c->params.copyFrom(source.params, halveParams);
    c->code = source.code;
    return c;
}

}  // namespace glimmor
