#pragma once

namespace glimmor {

class Widget;

// Composition copies only what may have changed. A widget whose own cells changed
// must be composed again, and so must every ancestor (each holds the widget's cells).
void noteContentChange(Widget* owner);
// A widget moved, scrolled, resized its viewport, or was shown, hidden or made
// transparent: its parent and every ancestor must be composed again, but not the
// widget's own subtree.
void notePlacementChange(Widget* owner);

// A widget field that says where and how the widget is composed into its parent.
// It reads like the plain value; an assignment that changes it is noted.
template <class T>
class Placement {
public:
    Placement(Widget* owner, T value) : owner_(owner), value_(value) {}
    Placement(const Placement&) = default;
    Placement& operator=(const Placement& other) { return *this = other.value_; }
    Placement& operator=(T value) {
        if (value != value_) {
            value_ = value;
            notePlacementChange(owner_);
        }
        return *this;
    }
    operator T() const { return value_; }  // NOLINT: reads like the plain value
    T get() const { return value_; }

    Placement& operator+=(T d) { return *this = static_cast<T>(value_ + d); }
    Placement& operator-=(T d) { return *this = static_cast<T>(value_ - d); }
    Placement& operator++() { return *this += 1; }
    Placement& operator--() { return *this -= 1; }

private:
    Widget* owner_;
    T value_;
};

}  // namespace glimmor
