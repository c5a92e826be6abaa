// The files of the random-drive test:
//   drive_files seed <folder>     writes a rich world as games/Demo.gworld, a plain world,
//                                 a cut copy of the rich one, and one file of every resource
//                                 kind into resources/
//   drive_files large <folder>    writes the benchmarks' largest world as games/Demo.gworld
//   drive_files open <file>...    reads each file with the reader of its kind (by its
//                                 extension), one "ok" or "FAIL" line a file; answers 1 when
//                                 any cannot be read
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "large_world.h"
#include "support/file_reads_back.h"
#include "support/rich_world.h"
#include "support/temp_dir.h"
#include "world/builtin_kinds.h"
#include "world/resource_files.h"
#include "world/world.h"
#include "world/world_file.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

int seed(const fs::path& folder) {
    glimmor::World rich;
    glimmor::testing_world::fillRichWorld(rich);
    glimmor::World plain;
    glimmor::buildDefaultWorld(plain);
    const Bytes world = glimmor::encodeWorld(rich);
    const struct {
        const char* path;
        Bytes bytes;
    } files[] = {
        {"games/Demo.gworld", world},
        {"games/Plain.gworld", glimmor::encodeWorld(plain)},
        {"games/Cut.gworld", Bytes(world.begin(), world.begin() + static_cast<long>(world.size() / 2))},
        {"resources/Tiny.gboard", glimmor::encodeBoard(*rich.boards.at(1))},
        {"resources/Mine.gtsource", glimmor::encodeType(*rich.findType("Mine"))},
        {"resources/walk.gcode", glimmor::encodeCode("/n\n/s\n#end\n")},
        {"resources/Font.gcharset", Bytes(rich.charset.begin(), rich.charset.end())},
        {"resources/Theme.gtrack", glimmor::encodeTrack(*rich.tracks.at(0))},
    };
    for (const auto& file : files) {
        fs::create_directories((folder / file.path).parent_path());
        glimmor::testing_world::writeRaw(folder / file.path, file.bytes);
    }
    return 0;
}

int large(const fs::path& folder) {
    glimmor::World world;
    glimmor::bench::fillLargeWorld(world);
    fs::create_directories(folder / "games");
    glimmor::testing_world::writeRaw(folder / "games/Demo.gworld", glimmor::encodeWorld(world));
    return 0;
}

bool opens(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    const Bytes bytes = glimmor::testing_world::fileContent(path);
    return glimmor::testing_world::readsBack(path.extension().string(), bytes).value_or(false);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "seed") == 0) return seed(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "large") == 0) return large(argv[2]);
    if (argc >= 2 && std::strcmp(argv[1], "open") == 0) {
        int failed = 0;
        for (int i = 2; i < argc; ++i) {
            const bool ok = opens(argv[i]);
            std::cout << (ok ? "ok " : "FAIL ") << argv[i] << '\n';
            failed += ok ? 0 : 1;
        }
        return failed == 0 ? 0 : 1;
    }
    std::cerr << "usage: drive_files seed <folder> | large <folder> | open <file>...\n";
    return 2;
}
