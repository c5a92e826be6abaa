#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "ui/dialogs/dialog.h"
#include "ui/framework/message.h"

namespace glimmor {

// The one place a screen keeps a dialog of one kind. Opening destroys the dialog
// already in the slot, attaches the new one, builds or shows it and gives it the
// owner's focus; a result closes it only when it carries this slot's dialog, and
// closing destroys it and gives the owner's focus back.
template <class D>
class DialogSlot {
public:
    // Where the owner's focus goes when the dialog closes; none when not given.
    using FocusBack = std::function<Widget*()>;

    explicit DialogSlot(Widget& owner, FocusBack focusBack = {})
        : owner_(owner), focusBack_(std::move(focusBack)) {}
    DialogSlot(const DialogSlot&) = delete;
    DialogSlot& operator=(const DialogSlot&) = delete;
    // A dialog held outside the owner (on the root) would otherwise outlive it.
    ~DialogSlot() { destroy(); }

    // Attached to the owner, which receives the result.
    D* open(std::unique_ptr<D> dialog) { return openOn(owner_, std::move(dialog)); }

    // Attached to `holder` (the root, for dialogs that must cover the whole screen);
    // the result still goes to the owner.
    D* openOn(Widget& holder, std::unique_ptr<D> dialog) {
        close();
        if (&holder != &owner_) dialog->setOwner(&owner_);
        dialog_ = holder.attach(std::move(dialog));
        // Ready-made dialogs add their rows and hints in build, which shows them.
        if constexpr (requires { dialog_->build(); })
            dialog_->build();
        else
            dialog_->show();
        owner_.setFocus(dialog_);
        return dialog_;
    }

    // Closes the dialog when `dialog` is this slot's; answers whether it was.
    bool close(const Widget* dialog) {
        if (!dialog_ || dialog != dialog_) return false;
        close();
        return true;
    }

    // Takes the next pointer argument of a result (the dialog, once the arguments
    // before it are taken) and closes the dialog when it is this slot's.
    bool close(Message& message) { return close(message.popPointer<Dialog>()); }

    // Closes whatever dialog the slot holds.
    void close() {
        if (!dialog_) return;
        destroy();
        owner_.setFocus(focusBack_ ? focusBack_() : nullptr);
    }

    D* get() const { return dialog_; }
    D* operator->() const { return dialog_; }
    explicit operator bool() const { return dialog_ != nullptr; }

private:
    void destroy() {
        if (!dialog_) return;
        D* doomed = std::exchange(dialog_, nullptr);
        if (Widget* holder = doomed->parent()) holder->destroyChild(doomed);
    }

    Widget& owner_;
    FocusBack focusBack_;
    D* dialog_ = nullptr;
};

}  // namespace glimmor
