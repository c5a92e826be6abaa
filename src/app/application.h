#pragma once

#include <string>

#include "editors/editor_context.h"
#include "ui/framework/widget.h"
#include "ui/screens/app_commands.h"
#include "world/world.h"

namespace glimmor {

class DisplayDevice;

// The one widget that owns the world being edited and decides which full-screen
// widget is shown. It never draws, and nothing it receives goes further up.
class Application : public Widget {
public:
    explicit Application(DisplayDevice& display);
    ~Application() override;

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

    std::string worldName = "Demo";
    // The text clipboard shared by every code editor.
    std::string codeClipboard;
    World world;

private:
    void showScreen(std::unique_ptr<Widget> screen);

    DisplayDevice& display_;
    Widget* currentScreen_ = nullptr;
    // What the world editor sees of this application; declared after what it refers to.
    EditorContext context_{
        world, worldName, codeClipboard, *this,
        [this](DisplayDevice& display, const std::string& name) { return loadWorld(display, name); }};
};

}  // namespace glimmor
