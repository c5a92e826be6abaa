#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/framework/widget.h"

namespace glimmor {

// The files of one directory pattern under a caption.
struct DirectoryGroup {
    std::string caption;
    std::vector<std::string> entries;
};

// File names from one or more directories, each group under its caption row, with
// one selected entry counted across the groups. Passive: its dialog makes it the
// focus target directly. ENTER closes the dialog with the code and the selected name
// ("" when there are no entries, which owners take as no choice).
class FileList : public DialogItem {
public:
    static constexpr int kWidth = 28;
    static constexpr std::size_t kMaxNameLength = 255;

    explicit FileList(int code);

    void onKey(DisplayDevice& display) override;
    bool onMessage(DisplayDevice& display, Message& message) override;

    // Reads the names matching the pattern once, cut at their first dot and sorted
    // with letter case ignored.
    void addDirectory(std::string_view caption, std::string_view pattern);

    const std::vector<DirectoryGroup>& groups() const { return groups_; }
    int lastIndex() const { return lastIndex_; }
    int selectedIndex() const { return selectedIndex_; }
    const std::string& selectedName() const { return selectedName_; }

    // The name shown for a file name: up to its first dot, at most 255 characters.
    static std::string entryName(std::string_view fileName);

private:
    void draw();
    void selectIndex(int index);
    // List row of the entry with that index (caption rows counted); -1 if none.
    int rowOfIndex(int index) const;
    // Entry index shown on that list row; -1 for caption rows and rows past the end.
    int indexOfRow(int row) const;
    void selectWithPointer(DisplayDevice& display);

    int code_;
    std::vector<DirectoryGroup> groups_;
    int lastIndex_ = 0;
    int selectedIndex_ = 0;
    std::string selectedName_;
};

}  // namespace glimmor
