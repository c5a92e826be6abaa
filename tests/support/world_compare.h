/*
 * Compares two worlds, or parts of them, inside a GoogleTest test and reports where they differ.
 * expectSameWorld goes through boards, custom types, commands and tracks and hands the nested
 * parts to the smaller helpers. The two arguments have different roles: lookups by name and id are
 * checked only in the second, so a world that was rebuilt or loaded belongs there. A failing
 * ASSERT leaves only the helper it stands in, and the caller goes on comparing; counts are
 * asserted before the loops that index both sides.
 */
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "world/builtin_kinds.h"
#include "world/world.h"

namespace glimmor::testing_world {

// Entries are compared by position, so the same names and values in another order count as a
// difference.
inline void expectSameParams(const ObjectParams& a, const ObjectParams& b) {
    ASSERT_EQ(a.count(), b.count());
    for (std::size_t i = 0; i < a.entries().size(); ++i) {
        EXPECT_EQ(a.entries()[i].name, b.entries()[i].name);
        EXPECT_EQ(a.entries()[i].value, b.entries()[i].value);
    }
}

// What a member object stores.
inline void expectSameMember(const GameObject& a, const GameObject& b) {
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.glyph, b.glyph);
    EXPECT_EQ(a.colour, b.colour);
    EXPECT_EQ(a.pushType, b.pushType);
    EXPECT_EQ(a.dx, b.dx);
    EXPECT_EQ(a.dy, b.dy);
    EXPECT_EQ(a.code, b.code);
    expectSameParams(a.params, b.params);
}

// A placed object stores all its fields and its id.
inline void expectSamePlaced(const GameObject& a, const GameObject& b) {
    // The member fields first, each on its own line where they differ.
    expectSameMember(a, b);
    EXPECT_TRUE(a.fields() == b.fields()) << "objects " << a.name << " at " << int{a.x} << "," << int{a.y}
                                          << " and " << b.name << " at " << int{b.x} << "," << int{b.y};
    EXPECT_EQ(a.id, b.id);
}

// Board content without name and id (what a board file keeps).
inline void expectSameBoardContent(const Board& a, const Board& b) {
    EXPECT_EQ(a.lighting, b.lighting);
    EXPECT_EQ(a.reenterWhenZapped, b.reenterWhenZapped);
    EXPECT_EQ(a.timeLimit, b.timeLimit);
    EXPECT_EQ(a.maxShots, b.maxShots);
    EXPECT_EQ(a.exitNorth, b.exitNorth);
    EXPECT_EQ(a.exitSouth, b.exitSouth);
    EXPECT_EQ(a.exitEast, b.exitEast);
    EXPECT_EQ(a.exitWest, b.exitWest);
    ASSERT_EQ(a.width(), b.width());
    ASSERT_EQ(a.height(), b.height());
    for (std::size_t i = 0; i < a.tiles().size(); ++i) {
        const Tile& ta = a.tiles()[i];
        const Tile& tb = b.tiles()[i];
        ASSERT_EQ(ta.kind, tb.kind) << i;
        ASSERT_EQ(ta.glyph, tb.glyph) << i;
        ASSERT_EQ(ta.colour, tb.colour) << i;
        ASSERT_EQ(ta.object == nullptr, tb.object == nullptr) << i;
        if (ta.object) {
            // The two boards hold different objects, so the pointers themselves cannot match; the
            // places in the two object lists must. A tile that refers to the third object of a has
            // to refer to the third object of b.
            EXPECT_EQ(a.objects().indexOf(ta.object), b.objects().indexOf(tb.object)) << i;
        }
    }
    ASSERT_EQ(a.objectCount(), b.objectCount());
    for (int i = 0; i < a.objectCount(); ++i) {
        expectSamePlaced(*a.objects().at(i), *b.objects().at(i));
        // The id must lead back to this very object. Two objects of b sharing an id would fail
        // here for one of them.
        EXPECT_EQ(b.objectById(b.objects().at(i)->id), b.objects().at(i));
    }
}

// The record a name table should find for `name`: the first of that name in the list.
template <class T>
const T* firstNamed(const NamedList<T>& list, std::string_view name) {
    // Case is ignored, so with "Go" listed before "GO" both names give the first record. The
    // result points into the list and is null when no name matches.
    for (const T& item : list)
        if (equalsIgnoreCase(item.name, name)) return &item;
    return nullptr;
}

inline void expectSameWorld(const World& a, const World& b) {
    ASSERT_EQ(a.boards.count(), b.boards.count());
    for (int i = 0; i < a.boards.count(); ++i) {
        const Board& ba = *a.boards.at(i);
        const Board& bb = *b.boards.at(i);
        EXPECT_EQ(ba.name, bb.name);
        EXPECT_EQ(ba.id, bb.id);
        EXPECT_EQ(b.boardById(bb.id), &bb);
        expectSameBoardContent(ba, bb);
    }
    ASSERT_EQ(a.customTypes.count(), b.customTypes.count());
    for (int i = 0; i < a.customTypes.count(); ++i) {
        const ObjectType& ta = *a.customTypes.at(i);
        const ObjectType& tb = *b.customTypes.at(i);
        EXPECT_EQ(ta.name, tb.name);
        // A custom type named like a built-in one is kept but leaves the name to the built-in.
        EXPECT_EQ(b.customTypes.find(tb.name),
                  isBuiltinTypeName(tb.name) ? nullptr : firstNamed(b.customTypes, tb.name));
        EXPECT_EQ(ta.kind, tb.kind);
        EXPECT_EQ(ta.glyph, tb.glyph);
        EXPECT_EQ(ta.colour, tb.colour);
        ASSERT_EQ(ta.members.count(), tb.members.count());
        for (int m = 0; m < ta.members.count(); ++m) {
            expectSameMember(*ta.members.at(m), *tb.members.at(m));
            // expectSameMember leaves names out, so the rule that a member carries the name of its
            // type is checked here, in b alone.
            EXPECT_EQ(tb.members.at(m)->name, tb.name);
        }
    }
    ASSERT_EQ(a.commands.count(), b.commands.count());
    for (int i = 0; i < a.commands.count(); ++i) {
        EXPECT_EQ(a.commands.at(i)->name, b.commands.at(i)->name);
        EXPECT_EQ(a.commands.at(i)->code, b.commands.at(i)->code);
        EXPECT_EQ(b.commands.find(b.commands.at(i)->name), firstNamed(b.commands, b.commands.at(i)->name));
    }
    EXPECT_EQ(a.code, b.code);
    EXPECT_EQ(a.charset, b.charset);
    ASSERT_EQ(a.tracks.count(), b.tracks.count());
    for (int i = 0; i < a.tracks.count(); ++i) {
        const Track& ta = *a.tracks.at(i);
        const Track& tb = *b.tracks.at(i);
        EXPECT_EQ(ta.name, tb.name);
        EXPECT_EQ(b.tracks.find(tb.name), firstNamed(b.tracks, tb.name));
        ASSERT_EQ(ta.measures.count(), tb.measures.count());
        for (int m = 0; m < ta.measures.count(); ++m) EXPECT_EQ(*ta.measures.at(m), *tb.measures.at(m));
    }
    // The lookups above found each board by its id; an equal size then rules out entries left over
    // for boards that b does not have.
    EXPECT_EQ(b.boardsById.size(), static_cast<std::size_t>(b.boards.count()));
}

}  // namespace glimmor::testing_world
