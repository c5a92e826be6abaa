/*
 * Fills one page of the library with rows, draws them and turns a typed key into a chosen type.
 * Being attached to a dialog, or an arrow key, leads to fill() or loadPage(), which rebuild
 * entries_ and end in showTitle(); that sets the title and posts the Redraw that draw() answers.
 * Built-in libraries come from the constant tables below and fit on one page, while the last
 * library is read from the world and split into pages. Drawing and key matching both work from
 * entries_, so what is on screen and what can be typed stay in step once the redraw has run.
 */
#include "editors/boards/library_list.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/ascii_case.h"
#include "display/colour_scheme.h"
#include "display/display_device.h"
#include "display/key_codes.h"
#include "editors/boards/board_editor.h"
#include "ui/dialogs/dialog.h"
#include "ui/framework/drawing.h"
#include "world/object_type.h"
#include "world/world.h"

namespace glimmor {
namespace {

constexpr int kKeyColumn = 1;
constexpr int kHintWidth = 18;
constexpr int kLookColumn = 18;
constexpr int kHeadingColumn = 5;
// Between the key hint (" K " and a blank) and the look, so no letter is hidden under it.
constexpr std::size_t kLabelRoom = kLookColumn - (kKeyColumn + 3 + 1);

// A row of a built-in library; a row without a type name is a heading.
struct BuiltinRow {
    // Matched exactly as written here and drawn in upper case. Keys must differ within one
    // library, since onKey() takes the first row that matches; the same key may serve again in
    // another library.
    char key;
    const char* label;
    // The name looked up in the world, which may differ from the label: "Slider (NS)" is found as
    // "SliderNS".
    const char* typeName;
};

struct BuiltinLibrary {
    const char* caption;
    const BuiltinRow* rows;
    std::size_t count;
};

// A built-in library has a single page, so a table may hold at most kRows (22) rows, headings
// included; draw() leaves out whatever lies beyond.
constexpr BuiltinRow kItems[] = {
    {0, "Items:", nullptr},
    {'z', "Player", "Player"},
    {'a', "Ammo", "Ammo"},
    {'t', "Torch", "Torch"},
    {'g', "Gem", "Gem"},
    {'k', "Key", "Key"},
    {'d', "Door", "Door"},
    {'s', "Scroll", "Scroll"},
    {'p', "Passage", "Passage"},
    {'u', "Duplicator", "Duplicator"},
    {'b', "Bomb", "Bomb"},
    {0, "Conveyors:", nullptr},
    {'1', "Clockwise", "Clockwise"},
    {'2', "Counter", "Counter"},
};

constexpr BuiltinRow kCreatures[] = {
    {0, "Creatures:", nullptr},
    {'b', "Bear", "Bear"},
    {'r', "Ruffian", "Ruffian"},
    {'o', "Object", "Object"},
    {'u', "Slime", "Slime"},
    {'y', "Shark", "Shark"},
    {'g', "Spinning Gun", "SpinningGun"},
    {'p', "Pusher", "Pusher"},
    {'l', "Lion", "Lion"},
    {'t', "Tiger", "Tiger"},
    {0, "Centipedes:", nullptr},
    {'h', "Head", "Head"},
    {'s', "Segment", "Segment"},
};

constexpr BuiltinRow kTerrains[] = {
    {0, "Terrains:", nullptr},
    {'e', "Empty", "Empty"},
    {'s', "Solid", "Solid"},
    {'n', "Normal", "Normal"},
    {'b', "Breakable", "Breakable"},
    {'w', "Water", "Water"},
    {'f', "Forest", "Forest"},
    {'a', "Fake", "Fake"},
    {'i', "Invisible", "Invisible"},
    {0, "Moveable:", nullptr},
    {'0', "Boulder", "Boulder"},
    {'1', "Slider (NS)", "SliderNS"},
    {'2', "Slider (EW)", "SliderEW"},
    {0, "Active:", nullptr},
    {'r', "Ricochet", "Ricochet"},
    {'l', "Blink Wall", "BlinkWall"},
    {'t', "Transporter", "Transporter"},
};

// Indexed by library number, so the order here is the order LEFT and RIGHT step through. The
// world's own types have no row: they are number kLibraryCount - 1, which must stay equal to the
// size of this array.
constexpr std::array<BuiltinLibrary, 3> kBuiltinLibraries{{
    {"Items: ", kItems, std::size(kItems)},
    {"Creature: ", kCreatures, std::size(kCreatures)},
    {"Terrain: ", kTerrains, std::size(kTerrains)},
}};

constexpr const char* kOwnTypesCaption = "Library: ";

bool isDigitOrLetter(int c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The first character of the name whose lower-case form no earlier entry of the page
// took; failing that the first free digit or letter (digits, then upper, then lower case).
int chooseHotkey(const std::string& name, std::array<bool, 256>& used) {
    // Example: on a fresh page "Bear" takes 'b', a following "Bat" finds 'b' taken and gets 'a',
    // and a type named just "B" has no character left and gets '0'. An empty name goes straight to
    // the digits as well.
    int hotkey = 0;
    const auto untaken = std::find_if(name.begin(), name.end(), [&used](char c) {
        return !used[static_cast<std::uint8_t>(asciiLower(c))];
    });
    if (untaken != name.end()) {
        hotkey = static_cast<std::uint8_t>(asciiLower(*untaken));
    } else {
        // A page has 22 rows and there are 62 digits and letters, so this search finds a free one.
        for (int c = 0; c < 256; ++c) {
            if (!used[static_cast<std::size_t>(c)] && isDigitOrLetter(c)) {
                hotkey = c;
                break;
            }
        }
    }
    used[static_cast<std::size_t>(hotkey)] = true;
    return hotkey;
}

}  // namespace

// Only stores its arguments; the rows are read on Attached, because showTitle() needs the dialog
// around the list. Until then library() answers the number as passed, not yet clamped. The world
// is held by reference and must outlive the list.
LibraryList::LibraryList(int library, std::uint8_t chosenColour, const World& world)
    : chosenColour_(chosenColour), library_(library), world_(world) {
    setGeometry(kWidth, kRows, 0, 0);
    setViewport(kWidth, kRows, 0, 0);
}

bool LibraryList::onMessage(DisplayDevice&, Message& message) {
    if (message.is(MessageType::Attached))
        fill(library_);
    else if (message.is(MessageType::Redraw))
        draw();
    return true;
}

void LibraryList::fill(int library) {
    library_ = std::clamp(library, 0, kLibraryCount - 1);
    entries_.clear();
    // A built-in library keeps these values, which stops UP and DOWN in onKey() from turning a
    // page; loadPage() overwrites them for the world's own types.
    page_ = 0;
    pageCount_ = 1;
    if (library_ == kLibraryCount - 1) {
        loadPage(0);
        return;
    }
    const BuiltinLibrary& shown = kBuiltinLibraries[static_cast<std::size_t>(library_)];
    for (std::size_t i = 0; i < shown.count; ++i) {
        const BuiltinRow& row = shown.rows[i];
        const ObjectType* type = row.typeName ? world_.findType(row.typeName) : nullptr;
        // A name the world does not know leaves a row without a key, drawn as a heading.
        entries_.push_back(LibraryEntry{type ? row.key : 0, row.label, type});
    }
    showTitle(shown.caption);
}

void LibraryList::loadPage(int page) {
    if (library_ != kLibraryCount - 1) return;
    page_ = page;
    // Rounded down plus one, so a world without types still has a page to show. With 30 types
    // there are 2 pages: the first holds types 0 to 21, the second 22 to 29.
    pageCount_ = world_.customTypes.count() / kRows + 1;
    entries_.clear();
    // Starts empty for each page, so keys are unique within a page only and the same type list
    // always yields the same keys.
    std::array<bool, 256> used{};
    const int first = page_ * kRows;
    const int last = std::min(world_.customTypes.count(), first + kRows);
    for (int i = first; i < last; ++i) {
        const ObjectType* type = world_.customTypes.at(i);
        entries_.push_back(LibraryEntry{chooseHotkey(type->name, used), type->name, type});
    }
    showTitle(kOwnTypesCaption);
}

void LibraryList::showTitle(const char* caption) {
    // Reads for example "Library: 2/3", as page_ counts from 0. Without a dialog the title is
    // skipped but the redraw is still posted.
    if (Dialog* dialog = dialogOf(*this))
        dialog->setTitle(caption + std::to_string(page_ + 1) + "/" + std::to_string(pageCount_));
    post(MessageType::Redraw);
}

void LibraryList::onKey(DisplayDevice& display) {
    // Only ESC leaves here. After an arrow key control goes on to the key search below, which then
    // looks at the refilled entries.
    switch (display.scancode()) {
        case key::Esc:
            if (Dialog* dialog = dialogOf(*this)) dialog->closeDialog();
            return;
        case key::Left:
            if (library_ > 0) fill(library_ - 1);
            break;
        case key::Right:
            if (library_ < kLibraryCount - 1) fill(library_ + 1);
            break;
        case key::Up:
            if (page_ > 0) loadPage(page_ - 1);
            break;
        case key::Down:
            if (page_ < pageCount_ - 1) loadPage(page_ + 1);
            break;
        default:
            break;
    }
    const int typed = display.typedChar();
    for (const LibraryEntry& entry : entries_) {
        // Headings have key 0, so a key press without a character cannot pick one.
        if (entry.hotkey == 0 || entry.hotkey != typed || !entry.type) continue;
        Message chosen(LibraryTypeChosen);
        // The message carries a pointer to the world's type, not a copy, so the type must still
        // exist when the message is handled.
        chosen.pushPointer<const ObjectType>(entry.type);
        if (Dialog* dialog = dialogOf(*this)) dialog->closeDialog(std::move(chosen));
        return;
    }
}

void LibraryList::draw() {
    fillRect(surface, 0, 0, surface.width(), surface.height(), 0, 0);
    const ColourScheme& c = colourScheme;
    const int rows = std::min<int>(static_cast<int>(entries_.size()), kRows);
    for (int i = 0; i < rows; ++i) {
        const LibraryEntry& entry = entries_[static_cast<std::size_t>(i)];
        if (!entry.type) {
            putText(surface, kHeadingColumn, i, entry.label, c.libraryHeading);
            continue;
        }
        // Stripes follow the row number, and headings count too, so the first row under a heading
        // in row 0 is an odd one.
        const bool even = i % 2 == 0;
        // Foreground and background are joined with OR, so the scheme must keep each in its own
        // bits of the attribute.
        const auto keyAttr =
            static_cast<std::uint8_t>((even ? c.libraryKeyBg : c.libraryKeyBgAlt) | c.libraryKeyFg);
        const auto labelAttr =
            static_cast<std::uint8_t>((even ? c.libraryLabelFg : c.libraryLabelFgAlt) | c.libraryLabelBg);
        const std::string keyText = {' ', asciiUpper(static_cast<char>(entry.hotkey)), ' '};
        // Cut to the room beside the key, so a long name never wraps over the next row.
        putKeyHint(surface, i, kKeyColumn, kHintWidth, keyText,
                   std::string_view(entry.label).substr(0, kLabelRoom), keyAttr, labelAttr);
        // A type with members is shown by its first one; the type's own glyph and colour serve
        // only when it has none.
        const GameObject* first = entry.type->firstMember();
        std::uint8_t glyph = first ? first->glyph : entry.type->glyph;
        std::uint8_t colour = first ? first->colour : entry.type->colour;
        if (colour == kPaintedInChosen) colour = chosenColour_;
        putCell(surface, kLookColumn, i, glyph, colour);
    }
}

}  // namespace glimmor
