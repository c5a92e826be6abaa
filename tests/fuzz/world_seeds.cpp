/*
 * Seeds world fuzzing with an encoded rich world, a default world, and that default world with its
 * first board resized to 2 by 2.
 */
#include "world/world_file.h"
#include "world_seed_writer.h"

int main(int argc, char** argv) {
    using namespace glimmor;
    return fuzz_seeds::runSeeder(argc, argv, [](World& world, auto emit) {
        emit("rich.gworld", encodeWorld(world));
        World fresh;
        buildDefaultWorld(fresh);
        emit("fresh.gworld", encodeWorld(fresh));
        fresh.boards.at(0)->setSize(2, 2);
        emit("tiny.gworld", encodeWorld(fresh));
    });
}
