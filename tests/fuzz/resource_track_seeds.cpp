/*
 * Writes the encoded "Theme" and "Quiet" tracks as corpus files; the seed world must hold both.
 */
#include "world/resource_files.h"
#include "world_seed_writer.h"

int main(int argc, char** argv) {
    using namespace glimmor;
    return fuzz_seeds::runSeeder(argc, argv, [](World& world, auto emit) {
        emit("theme.gtrack", encodeTrack(*world.tracks.find("Theme")));
        emit("quiet.gtrack", encodeTrack(*world.tracks.find("Quiet")));
    });
}
