/*
 * Turns the constant kind tables into library entries and answers name and glyph questions about
 * the built-in kinds. buildDefaultWorld fills a world from those tables, terrains first, then
 * object kinds through builtinObjectKind, whose null marks a number without a table row. The
 * tables are constant, so the functions share no changing state.
 */
#include "world/builtin_kinds.h"

#include <array>

#include "core/name_hash.h"
#include "world/world.h"

namespace glimmor {

std::unique_ptr<ObjectType> builtinObjectKind(int kind) {
    // Checked before the cast to a byte, which would wrap 269 to 13 and answer with Object.
    if (kind < 0 || kind > 255) return nullptr;
    const ObjectKindInfo* info = objectKindInfo(static_cast<std::uint8_t>(kind));
    if (!info) return nullptr;
    auto type = std::make_unique<ObjectType>(std::string(info->name), kindByte(BuiltinKind::Empty), 32, 0);
    auto prototype = std::make_unique<GameObject>(std::string(info->name), kindByte(info->kind), info->glyph,
                                                  info->colour);
    for (int i = 0; i < info->paramCount; ++i)
        prototype->params.set(info->params[i].name, info->params[i].value);
    type->members.append(std::move(prototype));
    return type;
}

bool isBuiltinTypeName(std::string_view name) {
    for (const TerrainKind& t : kTerrainKinds)
        if (equalsIgnoreCase(t.name, name)) return true;
    for (const ObjectKindInfo& o : kObjectKinds)
        if (equalsIgnoreCase(o.name, name)) return true;
    return false;
}

int directionGlyph(std::uint8_t kind, int direction) {
    constexpr std::array<std::uint8_t, 4> kPusherGlyphs = {30, 31, 16, 17};
    constexpr std::array<std::uint8_t, 4> kTransporterGlyphs = {'^', 'v', ')', '('};
    // Checked before the cast, which would turn a negative direction into a huge index.
    if (direction < 0 || direction > 3) return -1;
    const auto d = static_cast<std::size_t>(direction);
    if (kind == BuiltinKind::Pusher) return kPusherGlyphs[d];
    if (kind == BuiltinKind::Transporter) return kTransporterGlyphs[d];
    return -1;
}

void buildDefaultWorld(World& world) {
    world.code = std::string(kDefaultWorldCode);
    auto title = std::make_unique<Board>();
    title->makeTitleScreen(60, 25);
    world.addBoard(std::move(title), 0);
    world.charset.fill(0);
    for (const TerrainKind& t : kTerrainKinds)
        world.builtinTypes.add(
            std::make_unique<ObjectType>(std::string(t.name), kindByte(t.kind), t.glyph, t.colour));
    // Of the 33 numbers 13..45, 17 has no row and is skipped, so 32 entries join the 11 terrains.
    for (int kind = kindByte(BuiltinKind::Object); kind <= kindByte(BuiltinKind::Portal); ++kind) {
        // builtinTypes.add discards an entry whose name is already taken.
        if (auto entry = builtinObjectKind(kind)) world.builtinTypes.add(std::move(entry));
    }
}

}  // namespace glimmor
