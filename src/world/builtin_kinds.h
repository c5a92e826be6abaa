#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/name_hash.h"
#include "core/name_table.h"

namespace glimmor {

class ObjectType;
class World;

// The kind numbers of the terrains (1..11) and object kinds (12..45), as stored in tiles,
// objects and files.
enum class BuiltinKind : std::uint8_t {
    BoardEdge = 1,
    Empty = 2,
    Solid = 3,
    Normal = 4,
    Breakable = 5,
    Water = 6,
    Forest = 7,
    Fake = 8,
    Invisible = 9,
    Ricochet = 10,
    Line = 11,
    PlacedCustom = 12,  // an object placed from a custom type
    Object = 13,
    Custom = 14,  // the base kind of custom types
    Player = 15,
    Bullet = 16,
    PlayerBullet = 17,  // named, but not in the library
    Star = 18,
    Passage = 19,
    Ammo = 20,
    Torch = 21,
    Gem = 22,
    Key = 23,
    Door = 24,
    Scroll = 25,
    Duplicator = 26,
    Bomb = 27,
    Clockwise = 28,
    Counter = 29,
    Bear = 30,
    Ruffian = 31,
    Slime = 32,
    Shark = 33,
    SpinningGun = 34,
    Pusher = 35,
    Lion = 36,
    Tiger = 37,
    Head = 38,
    Segment = 39,
    Boulder = 40,
    SliderNS = 41,
    SliderEW = 42,
    BlinkWall = 43,
    Transporter = 44,
    Portal = 45,
};

constexpr std::uint8_t kindByte(BuiltinKind kind) {
    return static_cast<std::uint8_t>(kind);
}
// Tiles and objects keep their kind as the stored byte, which may be any number.
constexpr bool operator==(std::uint8_t byte, BuiltinKind kind) {
    return byte == kindByte(kind);
}
// A wider number would be cut to its low byte first; compare it with kindByte(kind) instead.
bool operator==(int, BuiltinKind) = delete;

inline constexpr std::string_view kDefaultWorldCode = "'This code is called before the title screen is run\n";

struct TerrainKind {
    BuiltinKind kind;
    std::string_view name;
    std::uint8_t glyph;
    std::uint8_t colour;
};

inline constexpr TerrainKind kTerrainKinds[] = {
    {BuiltinKind::BoardEdge, "BoardEdge", 0, 0x00},   {BuiltinKind::Empty, "Empty", 32, 0x00},
    {BuiltinKind::Solid, "Solid", 219, 0x1F},         {BuiltinKind::Normal, "Normal", 178, 0x1F},
    {BuiltinKind::Breakable, "Breakable", 35, 0x1F},  {BuiltinKind::Water, "Water", 94, 0x9F},
    {BuiltinKind::Forest, "Forest", 19, 0x62},        {BuiltinKind::Fake, "Fake", 178, 0x1F},
    {BuiltinKind::Invisible, "Invisible", 176, 0x1F}, {BuiltinKind::Ricochet, "Ricochet", 42, 0x0A},
    {BuiltinKind::Line, "Line", 249, 0x1F},
};

struct DefaultParam {
    constexpr DefaultParam() = default;
    constexpr DefaultParam(std::string_view paramName, std::int32_t paramValue)
        : name(paramName), value(paramValue), bucket(nameHash(paramName) % kTableBuckets) {}

    std::string_view name;
    std::int32_t value = 0;
    std::uint32_t bucket = 0;  // of the name in a name table, known when the program is built
};

struct ObjectKindInfo {
    BuiltinKind kind;
    std::string_view name;
    std::uint8_t glyph;
    std::uint8_t colour;
    DefaultParam params[3];
    int paramCount;
};

// Each kind's params are listed in table order (by bucket), the order an object lists them and
// a file stores them in, so that a reader meets them in the order they are listed here.
inline constexpr ObjectKindInfo kObjectKinds[] = {
    {BuiltinKind::Object, "Object", 1, 0x1F, {}, 0},
    {BuiltinKind::Custom, "Custom", 33, 0x1F, {}, 0},
    {BuiltinKind::Player, "Player", 2, 0x1F, {}, 0},
    {BuiltinKind::Bullet, "Bullet", 248, 0x0F, {}, 0},
    {BuiltinKind::Star, "Star", 47, 0x0F, {}, 0},
    {BuiltinKind::Passage, "Passage", 240, 0x1F, {{"Board", 0}}, 1},
    {BuiltinKind::Ammo, "Ammo", 132, 0x03, {}, 0},
    {BuiltinKind::Torch, "Torch", 157, 0x06, {}, 0},
    {BuiltinKind::Gem, "Gem", 4, 0x1F, {}, 0},
    {BuiltinKind::Key, "Key", 12, 0x1F, {}, 0},
    {BuiltinKind::Door, "Door", 10, 0x1F, {}, 0},
    {BuiltinKind::Scroll, "Scroll", 232, 0x0F, {}, 0},
    {BuiltinKind::Duplicator, "Duplicator", 250, 0x0F, {{"Rate", 8}, {"Direction", 0}}, 2},
    {BuiltinKind::Bomb, "Bomb", 11, 0x1F, {}, 0},
    {BuiltinKind::Clockwise, "Clockwise", 47, 0x1F, {}, 0},
    {BuiltinKind::Counter, "Counter", 92, 0x1F, {}, 0},
    {BuiltinKind::Bear, "Bear", 153, 0x06, {{"Sensitivity", 8}}, 1},
    {BuiltinKind::Ruffian, "Ruffian", 5, 0x0D, {{"RestingTime", 8}, {"Intelligence", 8}}, 2},
    {BuiltinKind::Slime, "Slime", 42, 0x1F, {{"MovementSpeed", 8}}, 1},
    {BuiltinKind::Shark, "Shark", 30, 0x98, {{"Intelligence", 8}}, 1},
    {BuiltinKind::SpinningGun,
     "SpinningGun",
     24,
     0x1F,
     {{"FiringRate", 8}, {"Intelligence", 8}, {"FiringType", 0}},
     3},
    {BuiltinKind::Pusher, "Pusher", 16, 0x1F, {{"Direction", 0}}, 1},
    {BuiltinKind::Lion, "Lion", 234, 0x0C, {{"Intelligence", 8}}, 1},
    {BuiltinKind::Tiger, "Tiger", 227, 0x0B, {{"FiringRate", 8}, {"Intelligence", 8}, {"FiringType", 0}}, 3},
    {BuiltinKind::Head, "Head", 233, 0x1F, {{"Intelligence", 8}, {"Deviance", 8}}, 2},
    {BuiltinKind::Segment, "Segment", 79, 0x1F, {}, 0},
    {BuiltinKind::Boulder, "Boulder", 254, 0x1F, {}, 0},
    {BuiltinKind::SliderNS, "SliderNS", 18, 0x1F, {}, 0},
    {BuiltinKind::SliderEW, "SliderEW", 29, 0x1F, {}, 0},
    {BuiltinKind::BlinkWall,
     "BlinkWall",
     206,
     0x1F,
     {{"Direction", 0}, {"Period", 8}, {"StartingTime", 8}},
     3},
    {BuiltinKind::Transporter, "Transporter", 197, 0x1F, {{"Direction", 0}}, 1},
    {BuiltinKind::Portal, "Portal", 21, 0x1F, {}, 0},
};

constexpr bool paramsListedInTableOrder() {
    for (const ObjectKindInfo& k : kObjectKinds)
        for (int i = 1; i < k.paramCount; ++i)
            if (k.params[i - 1].bucket >= k.params[i].bucket) return false;
    return true;
}
static_assert(paramsListedInTableOrder());

namespace detail {
// The row of each kind byte in kObjectKinds, or -1.
inline constexpr auto kKindRows = [] {
    std::array<int, 256> rows{};
    rows.fill(-1);
    for (std::size_t i = std::size(kObjectKinds); i-- > 0;)
        rows[kindByte(kObjectKinds[i].kind)] = static_cast<int>(i);
    return rows;
}();
}  // namespace detail

// The table row of an object kind 13..45, or null (17 and 12 have none). Inline, as a reader
// asks it of every object.
inline const ObjectKindInfo* objectKindInfo(std::uint8_t kind) {
    const int row = detail::kKindRows[kind];
    return row < 0 ? nullptr : &kObjectKinds[row];
}

// The bucket (NameTable::bucketOf) of a param name of an object of the given kind (a row of
// objectKindInfo, or null). The kind's own param names, spelt as the table spells them,
// have theirs looked up: they are nearly every param a file holds, and loading a large
// world spent about an eighth of its time hashing the same few names.
inline std::uint32_t paramBucket(const ObjectKindInfo* kind, std::string_view name) {
    if (kind)
        for (int k = 0; k < kind->paramCount; ++k)
            if (kind->params[k].name == name) return kind->params[k].bucket;
    return nameHash(name) % kTableBuckets;
}

// A new library entry for one object kind: look of Empty, the prototype as its one member.
std::unique_ptr<ObjectType> builtinObjectKind(int kind);

// True for the name of any terrain or object kind, letter case ignored.
bool isBuiltinTypeName(std::string_view name);

// The glyph a Pusher or Transporter shows facing the direction (0 North, 1 South, 2 East,
// 3 West); -1 for other kinds or directions, which keep their glyph.
int directionGlyph(std::uint8_t kind, int direction);

// Fills an empty world: the start-up comment, the title screen board, no charset
// and the 43 built-in types.
void buildDefaultWorld(World& world);

}  // namespace glimmor
