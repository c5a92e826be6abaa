#pragma once

#include <memory>
#include <string>
#include <vector>

#include "display/key_codes.h"
#include "support/screen_driver.h"
#include "ui/dialogs/dialog.h"
#include "ui/framework/headless_screen.h"
#include "ui/framework/widget.h"

namespace glimmor::testing_ui {

// A full-screen widget standing in for a screen or the application: it paints itself
// with '.' on Redraw, records the type of every message from 10 up and of every
// dialog result, takes the text argument of results, and destroys a dialog that
// reports to it.
class Recorder : public Widget {
public:
    explicit Recorder(DisplayDevice& display) {
        setGeometry(display.columns(), display.rows(), 0, 0);
        setViewport(display.columns(), display.rows(), 0, 0);
    }

    bool onMessage(DisplayDevice&, Message& message) override {
        const int type = message.type();
        if (message.is(MessageType::Redraw)) surface.clear(Cell{'.', 0x07, 0});
        const bool result = type >= kFirstCommandCode || type == 0 || type == 1;
        if (!result || message.argCount() == 0) {
            if (type >= kFirstCommandCode) codes.push_back(type);
            return true;
        }
        codes.push_back(type);
        if (message.argCount() > 1) texts.push_back(message.popText());
        if (Dialog* dialog = message.popPointer<Dialog>(); dialog && hasChild(dialog)) {
            lastDialog = dialog;
            if (destroyDialogs) destroyChild(dialog);
        }
        return true;
    }

    std::vector<int> codes;
    std::vector<std::string> texts;
    const Dialog* lastDialog = nullptr;
    bool destroyDialogs = true;
};

// A display with a recorder screen on its root, and the driver over it.
struct Harness {
    HeadlessScreen display;
    ScreenDriver driver{display};
    Recorder* screen = display.root().attach(std::make_unique<Recorder>(display));

    // Attaches the dialog to the screen, shows it and gives it the keys.
    template <class D>
    D* open(std::unique_ptr<D> dialog) {
        D* raw = screen->attach(std::move(dialog));
        raw->show();
        screen->setFocus(raw);
        return raw;
    }

    // Keys queued only, unlike the driver's press and enter: the test runs the frames.
    void queueEnter() { driver.queue(key::Enter, '\r'); }
    void queueKey(int scancode) { driver.queue(scancode); }
    void frames(int n = 1) { driver.frames(n); }
};

}  // namespace glimmor::testing_ui
