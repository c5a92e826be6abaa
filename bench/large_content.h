#pragma once

// The largest contents the benchmarks open, built one way wherever they are used: the
// largest board and a script of the code editor's largest size.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "display/key_codes.h"
#include "ui/framework/headless_screen.h"
#include "world/board.h"
#include "world/object_type.h"

namespace glimmor::bench {

// The largest board shape (240 x 100) with a wall every seven tiles and 1500 creatures
// spread evenly over the whole board.
inline void fillLargeBoard(Board& board, const ObjectType& wall, const ObjectType& creature) {
    board.setSize(240, 100);
    const int tiles = 240 * 100;
    for (int i = 0; i < tiles; i += 7) board.placeBrush(wall, board.tiles()[i], i % 240, i / 240, false);
    const int spacing = tiles / kMaxBoardObjects;
    for (int i = 0; i < kMaxBoardObjects; ++i) {
        const int at = i * spacing + 3;
        board.placeBrush(creature, board.tiles()[at], at % 240, at / 240, false);
    }
}

// An object's code as people write it: a name, labels, nested conditions, moves,
// messages with a menu, comments. Typing benchmarks type into its greeting line.
inline constexpr std::string_view kObjectCode =
    "@Shopkeeper\n"
    "#LOCK\n"
    ":touch\n"
    "'greet the player once\n"
    "#IF ALIGNED\n"
    "\xFA#IF gems > 3\n"
    "\xFA\xFA#TAKE gems 3\n"
    "\xFA\xFA#GIVE torches 1\n"
    "\xFA#ELSE\n"
    "\xFA\xFA#SEND nomoney\n"
    "Welcome, traveller, to my humble shop.\n"
    "!buy;Buy a torch for three gems\n"
    "!leave;Leave the shop\n"
    "#END\n"
    ":buy\n"
    "#IF CONTACT #PUT s ONBLUE Gem\n"
    "#SET price price * 2 + 1\n"
    "#WALK SEEK\n"
    "/n/n?e\n"
    "#CHANGE RED Key BLUE Door\n"
    "#TRY n #SHOOT RNDP n\n"
    "$The shopkeeper counts the coins slowly.\n"
    "#CYCLE 2\n"
    ":nomoney\n"
    "You have not enough gems, come back later.\n"
    "#UNLOCK\n"
    "#RESTART\n"
    "\n";
inline constexpr std::string_view kGreetingLine = "Welcome, traveller, to my humble shop.";

// kObjectCode over and over to exactly `length` characters; the rest is message lines
// of dots (one long line would widen every row).
inline std::string realisticScript(std::size_t length) {
    std::string text;
    while (text.size() + kObjectCode.size() < length) text += kObjectCode;
    while (text.size() < length)
        text += std::string(std::min<std::size_t>(length - text.size(), 40), '.') + '\n';
    text.resize(length);
    return text;
}

// Keys that take the focused code editor's cursor from the top of `text` to the end of a
// greeting line in its middle, run until they are read.
inline void cursorToMiddleGreeting(HeadlessScreen& display, const std::string& text) {
    const std::size_t at = text.find(kGreetingLine, text.size() / 2) + kGreetingLine.size();
    const int row = static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
    for (int i = 0; i < row / 10; ++i) display.pressKey(key::PgDn);
    for (int i = 0; i < row % 10; ++i) display.pressKey(key::Down);
    display.pressKey(key::End);
    display.runFrames(static_cast<int>(display.pendingKeys()) + 1);
}

}  // namespace glimmor::bench
