#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/int_value.h"
#include "ui/framework/widget.h"

namespace glimmor {

// One of a list of named choices, bound to a number: LEFT/RIGHT while selected,
// activating it steps forward. Each change of the value is told to onChange, and
// then every item of the panel is redrawn, so an item showing something that
// follows the choice (a glyph cell) does not lag behind.
class ChoiceField : public DialogItem {
public:
    ChoiceField(int width, IntValue value, std::function<void(int)> onChange = {});

    void onKey(DisplayDevice& display) override;
    bool onMessage(DisplayDevice& display, Message& message) override;
    void onSelectedKey(DisplayDevice& display) override;

    void addChoice(std::string_view name);
    int choiceCount() const { return static_cast<int>(choices_.size()); }
    int value() const { return value_.get(); }

private:
    void draw();
    void changed();

    std::vector<std::string> choices_;
    IntValue value_;
    bool selected_ = false;
    std::function<void(int)> onChange_;
};

}  // namespace glimmor
