#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "world/object_type.h"

namespace glimmor {

class World;

inline constexpr std::uint8_t kPlacedCustomKind = 12;
inline constexpr std::uint8_t kObjectKind = 13;
inline constexpr std::uint8_t kCustomKind = 14;
inline constexpr std::uint8_t kPlayerKind = 15;
inline constexpr std::uint8_t kPlayerBulletKind = 17;

inline constexpr std::string_view kDefaultWorldCode = "'This code is called before the title screen is run\n";

struct TerrainKind {
    std::uint8_t kind;
    std::string_view name;
    std::uint8_t glyph;
    std::uint8_t colour;
};

inline constexpr TerrainKind kTerrainKinds[] = {
    {1, "BoardEdge", 0, 0x00},   {2, "Empty", 32, 0x00},  {3, "Solid", 219, 0x1F},     {4, "Normal", 178, 0x1F},
    {5, "Breakable", 35, 0x1F},  {6, "Water", 94, 0x9F},  {7, "Forest", 19, 0x62},     {8, "Fake", 178, 0x1F},
    {9, "Invisible", 176, 0x1F}, {10, "Ricochet", 42, 0x0A}, {11, "Line", 249, 0x1F},
};

struct DefaultParam {
    std::string_view name;
    std::int32_t value;
};

struct ObjectKindInfo {
    std::uint8_t kind;
    std::string_view name;
    std::uint8_t glyph;
    std::uint8_t colour;
    DefaultParam params[3];
    int paramCount;
};

inline constexpr ObjectKindInfo kObjectKinds[] = {
    {13, "Object", 1, 0x1F, {}, 0},
    {14, "Custom", 33, 0x1F, {}, 0},
    {15, "Player", 2, 0x1F, {}, 0},
    {16, "Bullet", 248, 0x0F, {}, 0},
    {18, "Star", 47, 0x0F, {}, 0},
    {19, "Passage", 240, 0x1F, {{"Board", 0}}, 1},
    {20, "Ammo", 132, 0x03, {}, 0},
    {21, "Torch", 157, 0x06, {}, 0},
    {22, "Gem", 4, 0x1F, {}, 0},
    {23, "Key", 12, 0x1F, {}, 0},
    {24, "Door", 10, 0x1F, {}, 0},
    {25, "Scroll", 232, 0x0F, {}, 0},
    {26, "Duplicator", 250, 0x0F, {{"Rate", 8}, {"Direction", 0}}, 2},
    {27, "Bomb", 11, 0x1F, {}, 0},
    {28, "Clockwise", 47, 0x1F, {}, 0},
    {29, "Counter", 92, 0x1F, {}, 0},
    {30, "Bear", 153, 0x06, {{"Sensitivity", 8}}, 1},
    {31, "Ruffian", 5, 0x0D, {{"Intelligence", 8}, {"RestingTime", 8}}, 2},
    {32, "Slime", 42, 0x1F, {{"MovementSpeed", 8}}, 1},
    {33, "Shark", 30, 0x98, {{"Intelligence", 8}}, 1},
    {34, "SpinningGun", 24, 0x1F, {{"Intelligence", 8}, {"FiringRate", 8}, {"FiringType", 0}}, 3},
    {35, "Pusher", 16, 0x1F, {{"Direction", 0}}, 1},
    {36, "Lion", 234, 0x0C, {{"Intelligence", 8}}, 1},
    {37, "Tiger", 227, 0x0B, {{"Intelligence", 8}, {"FiringRate", 8}, {"FiringType", 0}}, 3},
    {38, "Head", 233, 0x1F, {{"Intelligence", 8}, {"Deviance", 8}}, 2},
    {39, "Segment", 79, 0x1F, {}, 0},
    {40, "Boulder", 254, 0x1F, {}, 0},
    {41, "SliderNS", 18, 0x1F, {}, 0},
    {42, "SliderEW", 29, 0x1F, {}, 0},
    {43, "BlinkWall", 206, 0x1F, {{"StartingTime", 8}, {"Period", 8}, {"Direction", 0}}, 3},
    {44, "Transporter", 197, 0x1F, {{"Direction", 0}}, 1},
    {45, "Portal", 21, 0x1F, {}, 0},
};

// The table row of an object kind 13..45, or null (17 and 12 have none).
const ObjectKindInfo* objectKindInfo(std::uint8_t kind);

// A new library entry for one object kind: look of Empty, the prototype as its one member.
std::unique_ptr<ObjectType> builtinObjectKind(int kind);

// True for the name of any terrain or object kind, letter case ignored.
bool isBuiltinTypeName(std::string_view name);

// Fills an empty world: the start-up comment, the title screen board, no charset
// and the 43 built-in types.
void buildDefaultWorld(World& world);

}  // namespace glimmor
