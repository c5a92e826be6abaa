#pragma once

#include <string>
#include <string_view>

#include "ui/framework/widget.h"

namespace glimmor {

// Static text in a dialog, drawn once; it never redraws.
class Label : public DialogItem {
public:
    explicit Label(std::string_view text);

    const std::string& text() const { return text_; }

private:
    std::string text_;
};

}  // namespace glimmor
