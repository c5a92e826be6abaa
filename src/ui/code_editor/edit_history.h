#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace glimmor {

// The undo and redo steps of a code editor's text. A step replaces the characters
// `removed` at `offset` by `inserted`; undoing puts `removed` back. Typing extends
// the last step while it continues right where that step ended, so a typed word is
// undone at once. The oldest steps are dropped past kMaxSteps steps or kMaxBytes of
// text (a few full-size pastes), always keeping the newest.
class EditHistory {
public:
    struct Step {
        std::uint32_t offset = 0;
        std::string removed;
        std::string inserted;
        // Where the cursor was (as an offset) before the change.
        std::uint32_t cursorBefore = 0;
        bool typed = false;
    };

    static constexpr std::size_t kMaxSteps = 256;
    static constexpr std::size_t kMaxBytes = std::size_t{4} << 20;

    // Records a change; any redo steps are dropped.
    void record(std::uint32_t offset, std::string_view removed, std::string_view inserted,
                std::uint32_t cursorBefore, bool typed);
    // Ends the current typing run: the next typed character starts a step of its own.
    void breakRun() { runOpen_ = false; }
    void clear();

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    std::size_t undoCount() const { return undo_.size(); }
    std::size_t redoCount() const { return redo_.size(); }
    // The step to undo (or redo), moved to the other list; only when canUndo (canRedo).
    const Step& takeUndo();
    const Step& takeRedo();

private:
    void trim();

    std::deque<Step> undo_;
    std::deque<Step> redo_;
    std::size_t bytes_ = 0;
    bool runOpen_ = false;
};

}  // namespace glimmor
