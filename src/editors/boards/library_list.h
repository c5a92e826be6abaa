#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/framework/widget.h"

namespace glimmor {

class ObjectType;
class World;

// One row of a library page: a type with its key, or a heading (key 0, no type).
struct LibraryEntry {
    int hotkey = 0;
    std::string label;
    const ObjectType* type = nullptr;
};

// The page of "Library Select": the built-in items (library 0), creatures (1) and
// terrains (2), or the world's own types (3), 22 to a page. Typing an entry's key
// closes the dialog with LibraryTypeChosen and the entry's type.
class LibraryList : public DialogItem {
public:
    static constexpr int kWidth = 20;
    static constexpr int kRows = 22;
    static constexpr int kLibraryCount = 4;
    // A look in white on blue is shown, and placed, in the chosen colour.
    static constexpr std::uint8_t kPaintedInChosen = 0x1F;

    LibraryList(int library, std::uint8_t chosenColour, const World& world);

    void onKey(DisplayDevice& display) override;
    bool onMessage(DisplayDevice& display, Message& message) override;

    int library() const { return library_; }
    int page() const { return page_; }
    int pageCount() const { return pageCount_; }
    const std::vector<LibraryEntry>& entries() const { return entries_; }

private:
    void fill(int library);
    void loadPage(int page);
    void showTitle(const char* caption);
    void draw();

    std::uint8_t chosenColour_;
    int library_;
    int page_ = 0;
    int pageCount_ = 1;
    std::vector<LibraryEntry> entries_;
    const World& world_;
};

}  // namespace glimmor
