#pragma once

#include <functional>
#include <string>

namespace glimmor {

class DisplayDevice;
class Widget;
class World;

// What the world editor and its editors need of the application, without the
// editors depending on the application itself.
struct EditorContext {
    World& world;
    // Name of the world file, without folder and extension.
    std::string& worldName;
    // The text clipboard shared by every code editor.
    std::string& codeClipboard;
    // The application widget, which takes the command codes of app_commands.h.
    Widget& application;
    // Reads the world file of the given name once: when the whole file is read, its
    // content replaces the world's, the name becomes worldName and the world's
    // charset is installed; otherwise nothing changes. Answers whether it loaded.
    std::function<bool(DisplayDevice&, const std::string&)> loadWorld;
};

}  // namespace glimmor
