/*
 * Seeds text fuzzing with the rich world and a 2 by 2 default world, each encoded and then turned
 * into text.
 */
#include <string>

#include "world/world_file.h"
#include "world/world_text.h"
#include "world_seed_writer.h"

int main(int argc, char** argv) {
    using namespace glimmor;
    return fuzz_seeds::runSeeder(argc, argv, [](World& world, auto emit) {
        const auto text = [](const World& w) {
            // A world without a text gives an empty seed instead of stopping the run.
            const std::string t = worldFileToText(encodeWorld(w)).value_or("");
            return std::vector<std::uint8_t>(t.begin(), t.end());
        };
        emit("rich.gtext", text(world));
        World fresh;
        buildDefaultWorld(fresh);
        fresh.boards.at(0)->setSize(2, 2);
        emit("tiny.gtext", text(fresh));
    });
}
