/*
 * Keeps one screen on display at a time and swaps it when a message asks for another. Returning to
 * the menu or opening the editor first reloads the current world through the workspace, then
 * builds the new screen; play starts without a reload. Failed loads are reported in a notice.
 */
#include "app/application.h"

#include "display/display_device.h"
#include "display/run_flag.h"
#include "editors/shell/world_editor.h"
#include "ui/dialogs/notice_dialog.h"
#include "ui/screens/play_screen.h"
#include "ui/screens/title_screen.h"
#include "world/builtin_kinds.h"
#include "world/resource_stream.h"

namespace glimmor {

Application::Application(DisplayDevice& display, WorkspaceFiles files)
    : workspace_(std::move(files)), display_(display) {
    buildDefaultWorld(world);
    setGeometry(display.columns(), display.rows(), 0, 0);
    setViewport(display.columns(), display.rows(), 0, 0);
    // Its own focus target, so that onKey runs each frame before the screen's dispatch.
    focusSelf();
    showScreen(std::make_unique<TitleScreen>(display, *this, worldName));
}

Application::~Application() = default;

// The caller has already built the new screen, so both exist until the old one is destroyed here.
void Application::showScreen(std::unique_ptr<Widget> screen) {
    // The old screen goes first (with its dialogs), so the new one is on top.
    currentScreen_ = destroyChild(currentScreen_);
    // Must come before the move below, which empties the pointer. Any screen other than the editor
    // gives null, which also drops the pointer to a destroyed editor.
    worldEditor_ = dynamic_cast<WorldEditor*>(screen.get());
    currentScreen_ = attach(std::move(screen));
}

void Application::onKey(DisplayDevice& display) {
    if (worldEditor_) worldEditor_->watchFrame(display);
}

void Application::loadCurrentWorld(DisplayDevice& display) {
    std::string why;
    // A reload that fails without giving a reason passes silently; in every case the character set
    // is installed afterwards.
    if (!workspace_.reload(&why) && !why.empty())
        showNotice(*this, loadFailure(ResourceStream(ResourceKind::World).shownName(workspace_.name()), why));
    workspace_.installCharset(display);
}

// Unlike the reload, a failure here always shows a notice and returns before the display's
// character set is touched.
bool Application::loadWorld(DisplayDevice& display, const std::string& name) {
    std::string why;
    if (!workspace_.load(name, &why)) {
        showNotice(*this, loadFailure(ResourceStream(ResourceKind::World).shownName(name), why));
        return false;
    }
    workspace_.installCharset(display);
    return true;
}

bool Application::onMessage(DisplayDevice& display, Message& message) {
    switch (message.type()) {
        case AppReturnToMenu:
            loadCurrentWorld(display);
            showScreen(std::make_unique<TitleScreen>(display, *this, worldName));
            break;
        case AppEditWorld:
            loadCurrentWorld(display);
            showScreen(std::make_unique<WorldEditor>(display, context_));
            break;
        case AppPlay:
            showScreen(std::make_unique<PlayScreen>(display, *this));
            break;
        case AppQuit:
            // Only clears the flag; no screen is torn down here.
            runFlag = 0;
            break;
        default:
            break;
    }
    // Unknown message types are answered with true as well.
    return true;
}

}  // namespace glimmor
