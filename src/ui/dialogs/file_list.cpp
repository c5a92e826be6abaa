#include "ui/dialogs/file_list.h"

#include <algorithm>

#include "core/name_hash.h"
#include "display/colour_scheme.h"
#include "display/display_device.h"
#include "display/key_codes.h"
#include "ui/dialogs/dialog.h"
#include "ui/framework/drawing.h"
#include "ui/platform/directory_listing.h"
#include "ui/widgets/pointer_cell.h"
#include "ui/widgets/scroll_view.h"

namespace glimmor {

namespace {
constexpr int kPageStep = 6;
}  // namespace

FileList::FileList(int code) : code_(code) {
    setGeometry(kWidth, 1, 0, 0);
    setViewport(kWidth, 1, 0, 0);
}

std::string FileList::entryName(std::string_view fileName) {
    std::string_view name = fileName.substr(0, fileName.find('.'));
    return std::string(name.substr(0, kMaxNameLength));
}

void FileList::addDirectory(std::string_view caption, std::string_view pattern) {
    selectedName_.clear();
    lastIndex_ = 0;
    selectedIndex_ = 0;

    DirectoryGroup group{std::string(caption), {}};
    for (const std::string& file : listMatchingFiles(pattern)) {
        // A file called only ".gworld" has no name to choose.
        if (std::string name = entryName(file); !name.empty()) group.entries.push_back(std::move(name));
    }
    // Sorted so the order does not depend on the file system; ties in raw bytes keep it stable.
    std::sort(group.entries.begin(), group.entries.end(), [](const std::string& a, const std::string& b) {
        const int c = compareIgnoreCase(a, b);
        return c != 0 ? c < 0 : a < b;
    });
    groups_.push_back(std::move(group));

    int rows = 0;
    for (const DirectoryGroup& g : groups_) {
        if (selectedName_.empty() && !g.entries.empty()) selectedName_ = g.entries.front();
        lastIndex_ += static_cast<int>(g.entries.size());
        rows += static_cast<int>(g.entries.size()) + 1;
    }
    lastIndex_ -= 1;
    resizeSurface(kWidth, rows);
    setViewport(std::min(kWidth, surface.width()), rows, 0, 0);
}

bool FileList::onMessage(DisplayDevice&, Message&) {
    draw();
    return true;
}

void FileList::draw() {
    surface.clear();
    int row = 0;
    for (const DirectoryGroup& group : groups_) {
        fillRect(surface, 0, row, surface.width(), 1, ' ', colourScheme.fileListHeading);
        putText(surface, 2, row, group.caption, colourScheme.fileListHeading);
        ++row;
        for (const std::string& name : group.entries) {
            // Every entry with the selected name is highlighted, in whichever group.
            const Attr attr =
                name == selectedName_ ? colourScheme.fileListSelected : colourScheme.fileListEntry;
            fillRect(surface, 0, row, surface.width(), 1, ' ', attr);
            putText(surface, 0, row, name, attr);
            ++row;
        }
    }
}

int FileList::rowOfIndex(int index) const {
    int row = 0;
    int first = 0;
    for (const DirectoryGroup& group : groups_) {
        const int count = static_cast<int>(group.entries.size());
        if (index >= first && index < first + count) return row + 1 + (index - first);
        row += count + 1;
        first += count;
    }
    return -1;
}

int FileList::indexOfRow(int row) const {
    int start = 0;
    int first = 0;
    for (const DirectoryGroup& group : groups_) {
        const int count = static_cast<int>(group.entries.size());
        if (row > start && row <= start + count) return first + (row - start - 1);
        start += count + 1;
        first += count;
    }
    return -1;
}

void FileList::selectIndex(int index) {
    int first = 0;
    for (const DirectoryGroup& group : groups_) {
        const int count = static_cast<int>(group.entries.size());
        if (index >= first && index < first + count) {
            selectedIndex_ = index;
            selectedName_ = group.entries[static_cast<std::size_t>(index - first)];
            return;
        }
        first += count;
    }
}

void FileList::selectWithPointer(DisplayDevice& display) {
    // Only where the list can be seen: inside the panel's view.
    if (Widget* panel = parent()) {
        const CellPoint inPanel = pointerInView(*panel, display);
        if (inPanel.column < 0 || inPanel.row < 0 || inPanel.column >= panel->viewWidth ||
            inPanel.row >= panel->viewHeight)
            return;
    }
    const CellPoint p = pointerInSurface(*this, display);
    if (p.column < 0 || p.column >= viewWidth) return;
    const int index = indexOfRow(p.row);
    if (index < 0) return;
    selectIndex(index);
    post(MessageType::Redraw);
}

void FileList::onKey(DisplayDevice& display) {
    if (display.isMouseButtonDown(1)) selectWithPointer(display);
    const int code = display.scancode();
    Dialog* dialog = dialogOf(*this);
    if (code == key::Esc) {
        if (dialog) dialog->closeDialog();
        return;
    }
    int target = selectedIndex_;
    bool moved = true;
    switch (code) {
        case key::Up:
            target = selectedIndex_ > 0 ? selectedIndex_ - 1 : selectedIndex_;
            break;
        case key::Down:
            target = selectedIndex_ < lastIndex_ ? selectedIndex_ + 1 : selectedIndex_;
            break;
        case key::PgUp:
            target = selectedIndex_ - kPageStep;
            break;
        case key::PgDn:
            target = selectedIndex_ + kPageStep;
            break;
        default:
            moved = false;
            break;
    }
    if (moved && lastIndex_ >= 0) {
        selectIndex(std::clamp(target, 0, lastIndex_));
        post(MessageType::Redraw);
        if (Widget* panel = parent()) panel->scrollTo(0, rowOfIndex(selectedIndex_) - panel->viewHeight / 2);
    }
    if (code == key::Enter || code == key::EnterPad) {
        if (dialog) dialog->closeDialog(Message(code_).pushText(selectedName_));
    }
}

}  // namespace glimmor
