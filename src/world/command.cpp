/*
 * Gives a default command a numbered name, which can repeat.
 */
#include "world/command.h"

#include <cstdlib>

namespace glimmor {

Command::Command() : name("command" + std::to_string(std::rand() % 256)) {}

}  // namespace glimmor
