/*
 * Writes the first command's code and an empty script, both through encodeCode, as corpus files.
 */
#include "world/resource_files.h"
#include "world_seed_writer.h"

int main(int argc, char** argv) {
    using namespace glimmor;
    return fuzz_seeds::runSeeder(argc, argv, [](World& world, auto emit) {
        emit("walk.gcode", encodeCode(world.commands.at(0)->code));
        emit("empty.gcode", encodeCode(""));
    });
}
