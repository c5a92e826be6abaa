#include "world/game_object.h"

#include "world/ids.h"
#include "world/record_pool.h"

namespace glimmor {

void* GameObject::operator new(std::size_t size) { return RecordPool::forObjects().takeSized(size); }

void GameObject::operator delete(void* block, std::size_t size) { RecordPool::forObjects().giveSized(block, size); }

GameObject::GameObject() : id(takeObjectId()) {}

GameObject::GameObject(Uncounted) : id(0) {}

GameObject::GameObject(std::string objectName, std::uint8_t objectKind, std::uint8_t objectGlyph,
                       std::uint8_t objectColour)
    : kind(objectKind), glyph(objectGlyph), colour(objectColour), id(takeObjectId()), name(std::move(objectName)) {}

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
