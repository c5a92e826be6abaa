/*
 * Keeps undo and redo as two deques of steps that share one byte count. Recording adds a step or
 * extends the newest one and drops all redo steps; taking a step moves it to the other deque and
 * returns it for the caller to apply.
 */
#include "ui/code_editor/edit_history.h"

namespace glimmor {

namespace {
std::size_t sizeOf(const EditHistory::Step& step) {
    return step.removed.size() + step.inserted.size();
}
}  // namespace

void EditHistory::record(std::uint32_t offset, std::string_view removed, std::string_view inserted,
                         std::uint32_t cursorBefore, bool typed) {
    if (removed.empty() && inserted.empty()) return;
    for (const Step& step : redo_) bytes_ -= sizeOf(step);
    redo_.clear();
    if (typed && runOpen_ && !undo_.empty()) {
        Step& last = undo_.back();
        // Merges only when the typing is contiguous: a step at offset 5 that inserted "ab" accepts
        // the next text at 7 and nowhere else.
        if (last.typed && offset == last.offset + last.inserted.size()) {
            last.removed += removed;
            last.inserted += inserted;
            bytes_ += removed.size() + inserted.size();
            // A new line ends the run, so one undo takes back at most a line of typing.
            runOpen_ = inserted != "\n";
            return;
        }
    }
    undo_.push_back(Step{offset, std::string(removed), std::string(inserted), cursorBefore, typed});
    bytes_ += removed.size() + inserted.size();
    runOpen_ = typed && inserted != "\n";
    trim();
}

void EditHistory::trim() {
    while (undo_.size() > 1 && (undo_.size() > kMaxSteps || bytes_ > kMaxBytes)) {
        bytes_ -= sizeOf(undo_.front());
        undo_.pop_front();
    }
}

void EditHistory::clear() {
    undo_.clear();
    redo_.clear();
    bytes_ = 0;
    runOpen_ = false;
}

const EditHistory::Step& EditHistory::takeUndo() {
    runOpen_ = false;
    // The step stays counted in bytes_, since it only changes lists; the returned reference holds
    // until that step is moved or dropped.
    redo_.push_back(std::move(undo_.back()));
    undo_.pop_back();
    return redo_.back();
}

const EditHistory::Step& EditHistory::takeRedo() {
    runOpen_ = false;
    undo_.push_back(std::move(redo_.back()));
    redo_.pop_back();
    return undo_.back();
}

}  // namespace glimmor
