#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "world/builtin_kinds.h"
#include "world/object_params.h"

namespace glimmor {

// Everything an object stores except its id: one value, so that copying, comparing,
// reading and writing an object cannot leave a field behind.
struct ObjectFields {
    ObjectFields() = default;
    // Named at once, rather than named "Object" and then renamed.
    explicit ObjectFields(std::string_view objectName) : name(objectName) {}

    // The bytes first and together, so that a board's thousands of objects take less room.
    std::uint8_t kind = kindByte(BuiltinKind::Object);
    std::uint8_t glyph = 1;
    std::uint8_t colour = 0x1F;
    std::uint8_t group = 0;
    std::int8_t dx = 0;
    std::int8_t dy = 0;
    std::uint8_t reservedA = 0;
    std::uint8_t reservedB = 0;
    std::uint8_t pushType = 0;
    std::uint8_t x = 0;
    std::uint8_t y = 0;
    std::uint8_t reservedC = 3;
    std::string name = "Object";
    ObjectParams params;
    // No code and empty code are different states (stored as length 0 and length 1).
    std::optional<std::string> code;

    bool operator==(const ObjectFields&) const = default;
};

// A member object of an ObjectType, or an object placed on a board.
class GameObject : public ObjectFields {
public:
    GameObject();
    // The other fields as GameObject() makes them: for a reader, which sets them next.
    explicit GameObject(std::string_view objectName);
    GameObject(std::string name, std::uint8_t kind, std::uint8_t glyph, std::uint8_t colour);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // A new object with a new id at (0, 0); params halved (arithmetic shift) when asked.
    // Only this one object is copied.
    static std::unique_ptr<GameObject> copy(const GameObject& source, bool halveParams);

    bool hasCode() const { return code.has_value(); }

    ObjectFields& fields() { return *this; }
    const ObjectFields& fields() const { return *this; }

    std::int32_t id;
};

}  // namespace glimmor
