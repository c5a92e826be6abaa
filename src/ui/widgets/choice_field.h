#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/int_value.h"
#include "ui/framework/widget.h"

namespace glimmor {

class GameObject;

// One of a list of named choices, bound to a number: LEFT/RIGHT while selected,
// activating it steps forward. With a follower object the choices are the four
// directions, and the object takes the glyph its kind shows facing the chosen one
// (directionGlyph of the built-in kinds).
class ChoiceField : public DialogItem {
public:
    ChoiceField(int width, IntValue value, GameObject* follower = nullptr);

    void onKey(DisplayDevice& display) override;
    bool onMessage(DisplayDevice& display, Message& message) override;
    void onSelectedKey(DisplayDevice& display) override;

    void addChoice(std::string_view name);
    int choiceCount() const { return static_cast<int>(choices_.size()); }
    int value() const { return value_.get(); }

private:
    void draw();
    // The follower's glyph, and every item of the panel redrawn (a glyph cell showing it included).
    void followChoice();

    std::vector<std::string> choices_;
    IntValue value_;
    bool selected_ = false;
    GameObject* follower_;
};

}  // namespace glimmor
