#pragma once

// Writes fuzz seeds produced by the world's own writers into the folder given on the
// command line.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../support/rich_world.h"

namespace glimmor::fuzz_seeds {

inline bool writeSeed(const std::filesystem::path& folder, const std::string& name,
                      const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(folder / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Calls produce(world, emit) with a rich world; emit(name, bytes) writes one seed.
template <class Produce>
int runSeeder(int argc, char** argv, Produce produce) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    World world;
    testing_world::fillRichWorld(world);
    bool ok = true;
    produce(world, [&](const std::string& name, const std::vector<std::uint8_t>& bytes) {
        ok = writeSeed(folder, name, bytes) && ok;
    });
    return ok ? 0 : 1;
}

}  // namespace glimmor::fuzz_seeds
