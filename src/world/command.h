#pragma once

#include <string>

namespace glimmor {

// A named script procedure.
struct Command {
    // "command" and a pseudo-random number 0..255 (the C runtime's unseeded rand).
    Command();
    Command(std::string commandName, std::string commandCode)
        : name(std::move(commandName)), code(std::move(commandCode)) {}

    std::string name;
    std::string code;
};

}  // namespace glimmor
