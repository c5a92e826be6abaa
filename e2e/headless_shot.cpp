// Renders the program's screen with the headless display after a scripted input,
// for comparison with a screenshot of the real window:
//   headless_shot <out.ppm> [step]...
// Steps run in order: keys=NOTATION (the keys of a key notation, see
// tests/support/key_notation.h, each followed by frames until it has been read and five
// more), frames=N, shot=PATH (write the current screen), fullscreen (toggle the mode),
// expect=TEXT (the screen must show TEXT on one row now, else the tool fails), and for
// what the notation does not say, key=SCANCODE[:CHAR] (a raw key, followed by frames
// until it has been read).
//   headless_shot --xdotool NOTATION
// prints the keys of the notation as the real-window scripts send them with xdotool,
// one "type TEXT", "key NAME" or "hold MODIFIERS NAME" line each.
//   headless_shot --tiles <world name>
// prints every tile of the first board of ./games/<world name>.gworld that is not a
// fresh Empty tile, one "x,y kind glyph colour" line each, for checking a saved world.
//   headless_shot --types <world name>
// prints each custom type of ./games/<world name>.gworld as "type NAME MEMBERS", then
// one "member dx,dy kind glyph colour" line a member and "param NAME VALUE" for the
// first member's params.
//   headless_shot --objects <world name>
// prints each object of the first board of ./games/<world name>.gworld as
// "object x,y kind group NAME", then one "param NAME VALUE" line a param.
//   headless_shot --tracks <world name>
// prints each track of ./games/<world name>.gworld as "track NAME MEASURES", then one
// "cell measure,voice,step type value" line for each cell that is not empty.
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "app/application.h"
#include "support/key_notation.h"
#include "ui/framework/headless_screen.h"
#include "world/board.h"
#include "world/file_access.h"
#include "world/track.h"
#include "world/world.h"
#include "world/world_file.h"

namespace {

// The real-window scripts give the program this long after each key (0.3 s at least).
constexpr int kFramesAfterKey = 5;

int printXdotool(const char* notation) {
    std::string error;
    const auto steps = glimmor::key_notation::parseKeys(notation, &error);
    if (!error.empty()) {
        std::cerr << "headless_shot: " << error << "\n";
        return 1;
    }
    for (const glimmor::key_notation::KeyStep& step : steps) std::cout << xdotoolLine(step) << '\n';
    return 0;
}

int printTiles(const char* worldName) {
    glimmor::World world;
    if (!glimmor::loadWorldFile(worldName, world) || world.boards.count() == 0) return 2;
    const glimmor::Board& board = *world.boards.items().front();
    const glimmor::Tile fresh;
    for (int y = 0; y < board.height(); ++y) {
        for (int x = 0; x < board.width(); ++x) {
            const glimmor::Tile& t = *board.tileAt(x, y);
            if (t.kind == fresh.kind && t.glyph == fresh.glyph && t.colour == fresh.colour && !t.object)
                continue;
            std::cout << x << ',' << y << ' ' << int(t.kind) << ' ' << int(t.glyph) << ' ' << int(t.colour)
                      << (t.object ? " object" : "") << '\n';
        }
    }
    return 0;
}

int printTypes(const char* worldName) {
    glimmor::World world;
    if (!glimmor::loadWorldFile(worldName, world)) return 2;
    for (const glimmor::ObjectType& type : world.customTypes) {
        std::cout << "type " << type.name << ' ' << type.members.count() << '\n';
        for (const glimmor::GameObject& m : type.members)
            std::cout << "member " << int(m.dx) << ',' << int(m.dy) << ' ' << int(m.kind) << ' '
                      << int(m.glyph) << ' ' << int(m.colour) << '\n';
        if (const glimmor::GameObject* first = type.members.at(0))
            for (const glimmor::ObjectParam& param : first->params.entries())
                std::cout << "param " << param.name << ' ' << param.value << '\n';
    }
    return 0;
}

int printObjects(const char* worldName) {
    glimmor::World world;
    if (!glimmor::loadWorldFile(worldName, world) || world.boards.count() == 0) return 2;
    for (const glimmor::GameObject& o : world.boards.items().front()->objects()) {
        std::cout << "object " << int(o.x) << ',' << int(o.y) << ' ' << int(o.kind) << ' ' << int(o.group)
                  << ' ' << o.name << '\n';
        for (const glimmor::ObjectParam& param : o.params.entries())
            std::cout << "param " << param.name << ' ' << param.value << '\n';
    }
    return 0;
}

int printTracks(const char* worldName) {
    glimmor::World world;
    if (!glimmor::loadWorldFile(worldName, world)) return 2;
    for (const glimmor::Track& track : world.tracks) {
        std::cout << "track " << track.name << ' ' << track.measures.count() << '\n';
        int index = 0;
        for (const glimmor::Measure& m : track.measures) {
            for (int voice = 0; voice < glimmor::kTrackVoices; ++voice)
                for (int step = 0; step < glimmor::kMeasureSteps; ++step)
                    if (const glimmor::TrackCell& c = m.cell(voice, step); c != glimmor::TrackCell{})
                        std::cout << "cell " << index << ',' << voice << ',' << step << ' ' << int(c.type)
                                  << ' ' << c.value << '\n';
            ++index;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace glimmor;
    if (argc < 2) {
        std::cerr << "usage: headless_shot <out.ppm> [step]...\n";
        return 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "--tiles") == 0) return printTiles(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--types") == 0) return printTypes(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--objects") == 0) return printObjects(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--tracks") == 0) return printTracks(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--xdotool") == 0) return printXdotool(argv[2]);
    HeadlessScreen display;
    display.root().attach(std::make_unique<Application>(display));
    for (int i = 2; i < argc; ++i) {
        const std::string step = argv[i];
        const auto eq = step.find('=');
        const std::string verb = step.substr(0, eq);
        const std::string value = eq == std::string::npos ? "" : step.substr(eq + 1);
        if (verb == "frames")
            display.runFrames(std::atoi(value.c_str()));
        else if (verb == "keys") {
            std::string error;
            const auto steps = key_notation::parseKeys(value, &error);
            if (!error.empty()) {
                std::cerr << "headless_shot: " << error << "\n";
                return 1;
            }
            for (const key_notation::KeyStep& keyStep : steps) {
                key_notation::performStep(display, keyStep);
                display.runFrames(kFramesAfterKey);
            }
        } else if (verb == "key") {
            const auto colon = value.find(':');
            display.pressKey(std::atoi(value.c_str()),
                             colon == std::string::npos ? 0 : std::atoi(value.c_str() + colon + 1));
        } else if (verb == "shot") {
            if (!replaceWholeFile(value, display.ppmBytes())) {
                std::cerr << "cannot write " << value << "\n";
                return 2;
            }
        } else if (verb == "fullscreen")
            display.toggleGraphicsMode();
        else if (verb == "expect") {
            display.runFrame();
            if (display.screenText().find(value) == std::string::npos) {
                std::cerr << "the screen does not show \"" << value << "\":\n"
                          << display.screenText() << "\n";
                return 3;
            }
        } else {
            std::cerr << "unknown step " << step << "\n";
            return 1;
        }
        while (display.pendingKeys() > 0) display.runFrame();
    }
    display.runFrame();
    return replaceWholeFile(argv[1], display.ppmBytes()) ? 0 : 2;
}
