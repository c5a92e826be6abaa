#pragma once

#include <memory>

namespace glimmor {

// An int that a field edits in place: either its own, or one borrowed from the
// record that owns it (so a dialog field changes the record at once).
class IntValue {
public:
    explicit IntValue(int start = 0) : owned_(std::make_unique<int>(start)), value_(owned_.get()) {}
    static IntValue bind(int& borrowed) { return IntValue(&borrowed); }

    IntValue(IntValue&&) noexcept = default;
    IntValue& operator=(IntValue&&) noexcept = default;

    int get() const { return *value_; }
    void set(int v) { *value_ = v; }
    bool borrowed() const { return owned_ == nullptr; }
    int* target() const { return value_; }

private:
    explicit IntValue(int* borrowed) : value_(borrowed) {}

    std::unique_ptr<int> owned_;
    int* value_;
};

}  // namespace glimmor
