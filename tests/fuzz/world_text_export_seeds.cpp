#include "world/world_file.h"
#include "world_seed_writer.h"

int main(int argc, char** argv) {
    using namespace glimmor;
    return fuzz_seeds::runSeeder(argc, argv, [](World& world, auto emit) {
        std::vector<std::uint8_t> bytes = encodeWorld(world);
        emit("rich.gworld", bytes);
        // The reader leaves bytes after the last track unread; the text keeps them.
        bytes.insert(bytes.end(), {0x00, 0x5C, 0xFF});
        emit("trailing.gworld", bytes);
    });
}
