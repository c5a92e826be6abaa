#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "world/object_params.h"

namespace glimmor {

// A member object of an ObjectType, or an object placed on a board.
class GameObject {
public:
    GameObject();
    // An object about to be read from a file, whose stored id replaces the counted one;
    // the reader counts it with countObjectIds.
    struct Uncounted {};
    explicit GameObject(Uncounted);
    GameObject(std::string name, std::uint8_t kind, std::uint8_t glyph, std::uint8_t colour);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // A new object with a new id at (0, 0); params halved (arithmetic shift) when asked.
    // Only this one object is copied.
    static std::unique_ptr<GameObject> copy(const GameObject& source, bool halveParams);

    bool hasCode() const { return code.has_value(); }

    // Objects come from a RecordPool: a world holds them by the ten thousand and
    // loading replaces them all at once.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

    std::uint8_t kind = 13;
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
    // Declared beside the byte fields, so an object packs into fewer cache lines.
    std::int32_t id;
    std::string name = "Object";
    ObjectParams params;
    // No code and empty code are different states (stored as length 0 and length 1).
    std::optional<std::string> code;
};

}  // namespace glimmor
