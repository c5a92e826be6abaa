#include "app/application.h"

#include "display/display_device.h"
#include "display/glyphs.h"
#include "display/run_flag.h"
#include "editors/shell/world_editor.h"
#include "ui/dialogs/notice_dialog.h"
#include "ui/screens/play_screen.h"
#include "ui/screens/title_screen.h"
#include "world/builtin_kinds.h"
#include "world/resource_stream.h"
#include "world/world_file.h"

namespace glimmor {

Application::Application(DisplayDevice& display) : display_(display) {
    buildDefaultWorld(world);
    setGeometry(display.columns(), display.rows(), 0, 0);
    setViewport(display.columns(), display.rows(), 0, 0);
    showScreen(std::make_unique<TitleScreen>(display, *this, worldName));
}

Application::~Application() = default;

void Application::showScreen(std::unique_ptr<Widget> screen) {
    // The old screen goes first (with its dialogs), so the new one is on top.
    currentScreen_ = destroyChild(currentScreen_);
    currentScreen_ = attach(std::move(screen));
}

void Application::loadCurrentWorld(DisplayDevice& display) {
    std::string why;
    // A world never saved has no file yet: only a file that is there and refused is told.
    const ResourceStream stream(ResourceKind::World);
    const auto path = stream.pathFor(worldName);
    std::error_code ec;
    if (!loadWorldFile(worldName, world, &why) && path &&
        std::filesystem::symlink_status(*path, ec).type() != std::filesystem::file_type::not_found)
        showNotice(*this, loadFailure(stream.shownName(worldName), why));
    installWorldCharset(world.charset, display);
}

bool Application::loadWorld(DisplayDevice& display, const std::string& name) {
    std::string why;
    if (!loadWorldFile(name, world, &why)) {
        showNotice(*this, loadFailure(ResourceStream(ResourceKind::World).shownName(name), why));
        return false;
    }
    worldName = name;
    installWorldCharset(world.charset, display);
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
            runFlag = 0;
            break;
        default:
            break;
    }
    return true;
}

}  // namespace glimmor
