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
    // The application widget, which takes the command codes (AppReturnToMenu 10, ...).
    Widget& application;
    // Reads the world file named by worldName into world and installs its charset.
    std::function<void(DisplayDevice&)> loadCurrentWorld;
};

}  // namespace glimmor
