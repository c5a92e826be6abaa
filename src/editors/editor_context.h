#pragma once

#include <string>

namespace glimmor {

class Widget;
class World;
class Workspace;

// What the world editor and its editors need of the application, without the
// editors depending on the application itself.
struct EditorContext {
    // The open world, its file and its autosave.
    Workspace& workspace;
    // The workspace's world, which stays the same object across loads.
    World& world;
    // The text clipboard shared by every code editor.
    std::string& codeClipboard;
    // The application widget, which takes the command codes of app_commands.h.
    Widget& application;
};

}  // namespace glimmor
