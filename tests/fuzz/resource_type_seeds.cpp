/*
 * Writes the encoded "Mine" and "Blank" types as corpus files; the seed world must hold both.
 */
#include "world/resource_files.h"
#include "world_seed_writer.h"

int main(int argc, char** argv) {
    using namespace glimmor;
    return fuzz_seeds::runSeeder(argc, argv, [](World& world, auto emit) {
        emit("mine.gtsource", encodeType(*world.findType("Mine")));
        emit("blank.gtsource", encodeType(*world.findType("Blank")));
    });
}
