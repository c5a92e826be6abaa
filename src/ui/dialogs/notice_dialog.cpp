#include "ui/dialogs/notice_dialog.h"

#include <algorithm>
#include <vector>

#include "display/colour_scheme.h"
#include "display/display_device.h"
#include "ui/framework/drawing.h"

namespace glimmor {

namespace {

constexpr std::string_view kTitle = "Notice";
constexpr std::string_view kPrompt = "Press any key.";

// Lines of at most `width` characters, broken at the last blank that fits.
std::vector<std::string> wrapText(std::string_view text, std::size_t width, std::size_t maxLines) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        if (lines.size() == maxLines) {
            std::string& last = lines.back();
            last = last.substr(0, std::min(last.size(), width - 3)) + "...";
            break;
        }
        std::size_t take = std::min(text.size(), width);
        if (take < text.size()) {
            const std::size_t blank = text.substr(0, width + 1).rfind(' ');
            if (blank != std::string_view::npos && blank > 0) take = blank;
        }
        lines.emplace_back(text.substr(0, take));
        text.remove_prefix(take);
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    }
    return lines;
}

}  // namespace

NoticeDialog::NoticeDialog(std::string_view text) {
    texts_.emplace_back(text);
    paint();
}

void NoticeDialog::add(std::string_view text) {
    texts_.emplace_back(text);
}

void NoticeDialog::paint() {
    const std::vector<std::string> lines = wrapText(text(), kTextWidth, kMaxLines);
    std::size_t longest = kPrompt.size();
    for (const std::string& line : lines) longest = std::max(longest, line.size());
    const int width = static_cast<int>(longest) + 4;
    // Title, blank, the lines, blank, the prompt, blank.
    const int height = static_cast<int>(lines.size()) + 5;
    resizeSurface(width, height);
    fillRect(surface, 0, 0, width, 1, ' ', colourScheme.dialogTitle);
    putText(surface, 2, 0, kTitle, colourScheme.dialogTitle);
    fillRect(surface, 0, 1, width, height - 1, ' ', colourScheme.dialogBody);
    for (std::size_t i = 0; i < lines.size(); ++i)
        putText(surface, 2, 2 + static_cast<int>(i), lines[i], colourScheme.dialogBody);
    putText(surface, 2, height - 2, kPrompt, colourScheme.dialogBody);
    // In the middle of the 60-column work area, as the dialogs are.
    x = 30 - width / 2;
    y = 12 - height / 2;
    setViewport(width, height, 0, 0);
    if (parent()) parent()->post(MessageType::Redraw);
}

void NoticeDialog::onKey(DisplayDevice& display) {
    Widget* root = parent();
    if (!root) return;
    // A dialog opened on the root after the notice would cover it: it goes back on top.
    if (root->children().back().get() != this) root->attach(root->detach(this));
    const bool pressed = display.keyCode() != 0;
    const bool clicked = display.mouseClick() != 0;
    if (!pressed && !clicked) return;
    display.consumeKey();
    texts_.pop_front();
    if (!texts_.empty()) {
        paint();
        return;
    }
    // The root deletes this notice: nothing of it is touched afterwards.
    root->destroyChild(this);
    root->setFocus(nullptr);
}

NoticeDialog* shownNotice(Widget& anyWidget) {
    Widget& root = rootOf(anyWidget);
    for (const auto& child : root.children())
        if (auto* notice = dynamic_cast<NoticeDialog*>(child.get())) return notice;
    return nullptr;
}

NoticeDialog* showNotice(Widget& anyWidget, std::string_view text) {
    if (NoticeDialog* notice = shownNotice(anyWidget)) {
        notice->add(text);
        return notice;
    }
    Widget& root = rootOf(anyWidget);
    NoticeDialog* notice = root.attach(std::make_unique<NoticeDialog>(text));
    root.setFocus(notice);
    return notice;
}

}  // namespace glimmor
