#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace glimmor {

class World;

// The usage of the editor and of the tools, as --help prints it.
std::string_view usageText();

// Runs what the arguments (the program's name left out, at least one) ask for without
// any display: `check WORLD`, `picture WORLD BOARD OUT`, `render WORLD TRACK OUT`,
// `export WORLD OUT`, `import IN OUT` or `--help`. Results go to out, usage after a wrong
// argument and one-line reasons to err. Answers the exit status.
int runCommandLine(std::span<const std::string> args, std::ostream& out, std::ostream& err);

// The text with its control characters written as escapes ("\n", "\t", "\x1B"), so a
// name from a file cannot move the terminal's cursor or fake a line of output.
std::string escapeControls(std::string_view text);

// The file a WORLD argument stands for: "./games/WORLD.gworld" (no second ".gworld" when
// WORLD ends in it) when that file exists or WORLD names no file either, else WORLD itself as a path. `shown`
// is how messages name it.
struct WorldSource {
    std::filesystem::path path;
    std::string shown;
};
WorldSource locateWorld(std::string_view argument);

// Reads the file with the editor's all-or-nothing reader into a world that holds the
// built-in types. On failure writes one line to err, "glimmor: cannot read the world
// file NAME: REASON", and answers none.
std::optional<WorldSource> loadToolWorld(std::string_view argument, World& world, std::ostream& err);

}  // namespace glimmor
