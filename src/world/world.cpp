/*
 * Keeps the world's record lists in step with the tables that find records by id or name. Boards
 * pair their owning list with boardsById here, while named records leave their table to NamedList.
 * Content read from a world file is built in a second World and swapped in by takeContentFrom.
 */
#include "world/world.h"

#include <algorithm>
#include <utility>

#include "world/builtin_kinds.h"

namespace glimmor {

Board* World::addBoard(std::unique_ptr<Board> board, int index) {
    if (!board || boardsById.find(board->id)) return nullptr;
    Board* raw = boards.insertAt(index, std::move(board));
    // board is empty after the move, so the id is read through raw.
    boardsById.set(raw->id, raw);
    return raw;
}

void World::moveBoard(Board* board, int index) {
    const int from = boards.indexOf(board);
    if (from < 0) return;
    // Re-inserted before position index of the list without it.
    boards.move(from, std::min(index, boards.count() - 1));
}

void World::removeBoardById(std::uint16_t id) {
    // The table entry is taken out first, as it yields the pointer the list needs; an unknown id
    // changes nothing.
    if (Board* board = boardsById.take(id)) boards.remove(board);
}

ObjectType* World::findType(std::string_view name) const {
    if (ObjectType* custom = customTypes.find(name)) return custom;
    return builtinTypes.find(name);
}

ObjectType* World::addCustomType(std::unique_ptr<ObjectType> type, int index) {
    if (!type || builtinTypes.find(type->name)) return nullptr;
    return customTypes.add(std::move(type), index);
}

ObjectType* World::appendLoadedCustomType(std::unique_ptr<ObjectType> type) {
    // A built-in name keeps meaning the built-in type for every lookup.
    const bool enter = type && !isBuiltinTypeName(type->name);
    return customTypes.appendLoaded(std::move(type), enter);
}

bool World::renameCustomType(ObjectType* type, std::string_view newName) {
    return customTypes.rename(type, newName, &builtinTypes.names());
}

void World::takeContentFrom(World& other) {
    if (&other == this) return;
    // Swapped, so the replaced content is freed with `other`, wherever its owner likes.
    std::swap(boards, other.boards);
    // The table points at the boards just swapped, so it must go with them.
    std::swap(boardsById, other.boardsById);
    std::swap(customTypes, other.customTypes);
    std::swap(commands, other.commands);
    std::swap(code, other.code);
    std::swap(charset, other.charset);
    std::swap(tracks, other.tracks);
}

bool hasOwnCharset(const World& world) {
    return std::any_of(world.charset.begin(), world.charset.end(), [](std::uint8_t b) { return b != 0; });
}

}  // namespace glimmor
