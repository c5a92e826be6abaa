#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "ui/framework/widget.h"

namespace glimmor {

// The program's one notice: a box titled "Notice" over everything else, with a short
// message in words and "Press any key.". While it shows it is the root's focus target,
// so it reads each frame's key and click before any other widget and takes them: the
// key that dismisses it does nothing else, and nothing underneath acts meanwhile.
// Messages that come while one is shown wait their turn, one box each.
class NoticeDialog : public Widget {
public:
    // The widest line of text; longer messages wrap at blanks (or mid-word when a word
    // is longer), and more than kMaxLines lines end in "...".
    static constexpr int kTextWidth = 54;
    static constexpr int kMaxLines = 16;

    explicit NoticeDialog(std::string_view text);

    void onKey(DisplayDevice& display) override;

    // Adds a message to show after the current one.
    void add(std::string_view text);
    // The message shown now.
    const std::string& text() const { return texts_.front(); }
    // Messages still to show after this one.
    int waiting() const { return static_cast<int>(texts_.size()) - 1; }

private:
    void paint();

    std::deque<std::string> texts_;
};

// Shows the message in the notice of the widget tree `anyWidget` belongs to (any
// attached widget finds the same one through the root): opens the notice, or queues the
// message behind the one it shows. Answers the notice.
NoticeDialog* showNotice(Widget& anyWidget, std::string_view text);

// The notice of that tree while one is shown; null otherwise.
NoticeDialog* shownNotice(Widget& anyWidget);

}  // namespace glimmor
