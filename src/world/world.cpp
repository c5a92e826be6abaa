#include "world/world.h"

#include <algorithm>
#include <utility>

#include "world/builtin_kinds.h"

namespace glimmor {

namespace {

template <class T>
T* addNamed(OwningList<T>& list, NameTable<T>& table, std::unique_ptr<T> item, int index) {
    if (!item || table.find(item->name)) return nullptr;
    T* raw = list.insertAt(index, std::move(item));
    table.set(raw->name, raw);
    return raw;
}

// A file may hold several records of one name: each is kept, and the first keeps the entry.
template <class T>
T* appendLoaded(OwningList<T>& list, NameTable<T>& table, std::unique_ptr<T> item, bool enter = true) {
    T* raw = list.append(std::move(item));
    if (raw && enter) table.add(raw->name, raw);
    return raw;
}

template <class T>
bool renameNamed(const OwningList<T>& list, NameTable<T>& table, T* item, std::string_view newName,
                 const NameTable<T>* alsoTaken = nullptr) {
    if (!item || !list.contains(item) || newName.empty()) return false;
    if (T* other = table.find(newName); other && other != item) return false;
    if (alsoTaken && alsoTaken->find(newName)) return false;
    const std::string oldName = std::exchange(item->name, std::string(newName));
    if (table.find(oldName) == item) {
        table.take(oldName);
        enterFirstNamed(list, table, oldName);
    }
    table.set(item->name, item);
    return true;
}

}  // namespace

Board* World::addBoard(std::unique_ptr<Board> board, int index) {
    if (!board || boardsById.find(board->id)) return nullptr;
    Board* raw = boards.insertAt(index, std::move(board));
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
    if (Board* board = boardsById.take(id)) boards.remove(board);
}

ObjectType* World::findType(std::string_view name) const {
    if (ObjectType* custom = customTypesByName.find(name)) return custom;
    return builtinTypesByName.find(name);
}

ObjectType* World::addCustomType(std::unique_ptr<ObjectType> type, int index) {
    if (!type || builtinTypesByName.find(type->name)) return nullptr;
    return addNamed(customTypes, customTypesByName, std::move(type), index);
}

ObjectType* World::appendLoadedCustomType(std::unique_ptr<ObjectType> type) {
    // A built-in name keeps meaning the built-in type for every lookup.
    const bool enter = type && !isBuiltinTypeName(type->name);
    return appendLoaded(customTypes, customTypesByName, std::move(type), enter);
}

ObjectType* World::addBuiltinType(std::unique_ptr<ObjectType> type) {
    return addNamed(builtinTypes, builtinTypesByName, std::move(type), kAtEnd);
}

void World::removeCustomType(std::string_view name) {
    removeNamed(customTypes, customTypesByName, name);
}

bool World::renameCustomType(ObjectType* type, std::string_view newName) {
    return renameNamed(customTypes, customTypesByName, type, newName, &builtinTypesByName);
}

Command* World::addCommand(std::unique_ptr<Command> command, int index) {
    return addNamed(commands, commandsByName, std::move(command), index);
}

Command* World::appendLoadedCommand(std::unique_ptr<Command> command) {
    return appendLoaded(commands, commandsByName, std::move(command));
}

void World::removeCommand(std::string_view name) {
    removeNamed(commands, commandsByName, name);
}

bool World::renameCommand(Command* command, std::string_view newName) {
    return renameNamed(commands, commandsByName, command, newName);
}

Track* World::addTrack(std::unique_ptr<Track> track, int index) {
    return addNamed(tracks, tracksByName, std::move(track), index);
}

Track* World::appendLoadedTrack(std::unique_ptr<Track> track) {
    return appendLoaded(tracks, tracksByName, std::move(track));
}

void World::removeTrack(std::string_view name) {
    removeNamed(tracks, tracksByName, name);
}

bool World::renameTrack(Track* track, std::string_view newName) {
    return renameNamed(tracks, tracksByName, track, newName);
}

void World::takeContentFrom(World& other) {
    if (&other == this) return;
    // Swapped, so the replaced content is freed with `other`, wherever its owner likes.
    std::swap(boards, other.boards);
    std::swap(boardsById, other.boardsById);
    std::swap(customTypes, other.customTypes);
    std::swap(customTypesByName, other.customTypesByName);
    std::swap(commands, other.commands);
    std::swap(commandsByName, other.commandsByName);
    std::swap(code, other.code);
    std::swap(charset, other.charset);
    std::swap(tracks, other.tracks);
    std::swap(tracksByName, other.tracksByName);
}

bool hasOwnCharset(const World& world) {
    return std::any_of(world.charset.begin(), world.charset.end(), [](std::uint8_t b) { return b != 0; });
}

}  // namespace glimmor
