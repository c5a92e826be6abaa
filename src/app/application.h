#pragma once

#include <string>

#include "editors/editor_context.h"
#include "editors/workspace.h"
#include "ui/framework/widget.h"
#include "ui/screens/app_commands.h"
#include "world/world.h"

namespace glimmor {

class DisplayDevice;
class WorldEditor;

// The one widget that decides which full-screen widget is shown; the open world
// belongs to its workspace. It never draws, and nothing it receives goes further up.
class Application : public Widget {
    // First: the references below point into it.
    Workspace workspace_;

public:
    explicit Application(DisplayDevice& display, WorkspaceFiles files = realFiles());
    ~Application() override;

    // Each frame, before any screen takes the frame's input: the world editor's autosave.
    void onKey(DisplayDevice& display) override;
    bool onMessage(DisplayDevice& display, Message& message) override;

    // Reads "./games/" + worldName + ".gworld" into the world (a file that cannot be
    // read leaves the world as it was, and the notice says why unless there is no such
    // file) and installs its charset in slot 1.
    void loadCurrentWorld(DisplayDevice& display);
    // Reads the named world file once; only when it loads does it become worldName
    // and its charset installed, else the notice says why. Answers whether it loaded.
    bool loadWorld(DisplayDevice& display, const std::string& name);

    DisplayDevice& display() { return display_; }
    EditorContext& editorContext() { return context_; }
    Widget* currentScreen() const { return currentScreen_; }
    Workspace& workspace() { return workspace_; }

    // The workspace's name and world, as the screens and tests reach them.
    std::string& worldName = workspace_.name();
    World& world = workspace_.world();
    // The text clipboard shared by every code editor.
    std::string codeClipboard;

private:
    void showScreen(std::unique_ptr<Widget> screen);

    DisplayDevice& display_;
    Widget* currentScreen_ = nullptr;
    WorldEditor* worldEditor_ = nullptr;
    // What the world editor sees of this application; declared after what it refers to.
    EditorContext context_{workspace_, workspace_.world(), codeClipboard, *this};
};

}  // namespace glimmor
