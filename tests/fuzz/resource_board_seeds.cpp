/*
 * Writes the first two boards of the seed world, encoded by encodeBoard, as corpus files.
 */
#include "world/resource_files.h"
#include "world_seed_writer.h"

int main(int argc, char** argv) {
    using namespace glimmor;
    return fuzz_seeds::runSeeder(argc, argv, [](World& world, auto emit) {
        emit("title.gboard", encodeBoard(*world.boards.at(0)));
        emit("tiny.gboard", encodeBoard(*world.boards.at(1)));
    });
}
