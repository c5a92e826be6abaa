#pragma once

// A temporary working folder for a program driven from a test: it holds the worlds,
// resources and saved games the file dialogs list, good ones and hostile ones, and is
// the current directory while it lives.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "rich_world.h"
#include "temp_dir.h"
#include "world/builtin_kinds.h"
#include "world/resource_files.h"
#include "world/world_file.h"

namespace glimmor::testing_files {

namespace fs = std::filesystem;

struct NamedFile {
    std::string path;  // relative to the working folder
    std::vector<std::uint8_t> bytes;
};

inline void writeFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    testing_world::writeRaw(path, bytes);
}

// A rich world, a plain one, one file of every resource kind and a saved game. "Demo" is
// the world the application starts with.
inline std::vector<NamedFile> goodFiles() {
    World rich;
    testing_world::fillRichWorld(rich);
    World plain;
    buildDefaultWorld(plain);
    return {
        {"games/Demo.gworld", encodeWorld(rich)},
        {"games/Plain.gworld", encodeWorld(plain)},
        {"resources/Tiny.gboard", encodeBoard(*rich.boards.at(1))},
        {"resources/Mine.gtsource", encodeType(*rich.findType("Mine"))},
        {"resources/walk.gcode", encodeCode("/n\n/s\n#end\n")},
        {"resources/Font.gcharset", std::vector<std::uint8_t>(rich.charset.begin(), rich.charset.end())},
        {"resources/Theme.gtrack", encodeTrack(*rich.tracks.at(0))},
        {"saves/Slot.gsave", {0}},
    };
}

// Damaged relatives of the good files, the same for the same seed: for every good file a
// truncated copy, a copy with a few bytes overwritten, one with a count-sized field made
// huge, and random bytes under the same extension; an empty world, odd names, and a
// folder named like a world file.
inline std::vector<NamedFile> hostileFiles(const std::vector<NamedFile>& good, std::uint32_t seed) {
    std::mt19937 random(seed);
    auto below = [&](std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(random() % n); };
    std::vector<NamedFile> hostile;
    for (const NamedFile& file : good) {
        const fs::path path(file.path);
        const std::string stem = (path.parent_path() / path.stem()).string();
        const std::string extension = path.extension().string();
        const auto& bytes = file.bytes;

        hostile.push_back({stem + "-cut" + extension, {bytes.begin(), bytes.begin() + below(bytes.size())}});

        NamedFile damaged{stem + "-damaged" + extension, bytes};
        for (std::size_t i = 0, n = 1 + below(8); i < n && !bytes.empty(); ++i)
            damaged.bytes[below(bytes.size())] = static_cast<std::uint8_t>(random());
        hostile.push_back(std::move(damaged));

        NamedFile huge{stem + "-huge" + extension, bytes};
        const std::uint32_t values[] = {0x7FFFFFFFu, 0xFFFFFFFFu, 0x40000000u, 0x80000000u};
        if (bytes.size() >= 4) {
            // Counts and lengths start on 4-byte fields in every format; the first one is a count.
            const std::size_t at = random() % 2 == 0 ? 0 : below(bytes.size() - 3);
            const std::uint32_t value = values[below(4)];
            for (int k = 0; k < 4; ++k) huge.bytes[at + k] = static_cast<std::uint8_t>(value >> (8 * k));
        }
        hostile.push_back(std::move(huge));

        NamedFile noise{stem + "-noise" + extension, std::vector<std::uint8_t>(below(4096))};
        for (auto& b : noise.bytes) b = static_cast<std::uint8_t>(random());
        hostile.push_back(std::move(noise));
    }
    const std::vector<std::uint8_t>& demo = good.front().bytes;
    for (const char* name : {"games/Empty.gworld", "resources/Empty.gboard", "resources/Empty.gtsource"})
        hostile.push_back({name, {}});
    for (const char* name :
         {"games/  spaced  out  .gworld", "games/.gworld", "games/dots.in.the.name.gworld",
          "games/%s%n*?[].gworld", "games/\xC3\xBCml\xC3\xA4ut.gworld", "games/tab\tand\nnewline.gworld",
          "resources/Solid.gtsource", "resources/  .gtrack", "resources/%d\xFF.gcode"})
        hostile.push_back({name, demo});
    hostile.push_back({"games/" + std::string(200, 'L') + ".gworld", demo});
    return hostile;
}

// Entries of the working folder that are no plain file of bytes: a FIFO, sparse files far
// past every cap, a link to /dev/zero, links to a folder outside the working folder and a
// link planted under the name of a save's temporary file, leading to a file outside.
// Reading any must not block or run out of memory, and no save may write through one.
struct PlantedShape {
    enum Kind { Fifo, Sparse, LinkToDevZero, LinkToOutsideFolder, LinkToOutsideFile } kind;
    const char* path;
};

inline constexpr PlantedShape kPlantedShapes[] = {
    {PlantedShape::Fifo, "games/Fifo.gworld"},
    {PlantedShape::Fifo, "resources/Fifo.gboard"},
    {PlantedShape::Sparse, "games/Sparse.gworld"},
    {PlantedShape::Sparse, "resources/Sparse.gcode"},
    {PlantedShape::LinkToDevZero, "games/Zero.gworld"},
    {PlantedShape::LinkToOutsideFolder, "games/Elsewhere.gworld"},
    {PlantedShape::LinkToOutsideFolder, "resources/outside"},
    {PlantedShape::LinkToOutsideFile, "games/Demo.gworld.saving"},
    {PlantedShape::LinkToOutsideFile, "resources/Theme.gtrack.saving-AAAAAA"},
};

// What the outside folder holds, and must still hold whatever the program did.
inline const std::vector<std::uint8_t> kOutsideVictim = {'k', 'e', 'e', 'p'};

// A fresh folder under the system's temporary folder holding the files and the planted
// shapes, beside a folder outside it that the shapes lead to; the previous current
// directory comes back, and both folders go, when it goes.
class WorkFolder {
public:
    explicit WorkFolder(std::vector<NamedFile> files) : files_(std::move(files)) { refill(); }

    // Back to the same files, whatever was saved or exported since.
    void refill() {
        for (const char* folder : {"games", "resources", "saves"}) fs::remove_all(path() / folder);
        for (const auto& [name, bytes] : files_) writeFile(path() / name, bytes);
        fs::create_directories(path() / "games" / "folder.gworld");
        fs::create_directories(path() / "resources");
        fs::remove_all(outside());
        writeFile(outside() / "victim.txt", kOutsideVictim);
        for (const PlantedShape& shape : kPlantedShapes) plant(shape);
    }

    const fs::path& path() const { return dir_.path(); }
    const fs::path& outside() const { return outside_.path(); }
    const std::vector<NamedFile>& files() const { return files_; }

    // Whether the entry (a path below the working folder) is one of the planted shapes.
    bool planted(const fs::path& entry) const {
        for (const PlantedShape& shape : kPlantedShapes)
            if (entry == path() / shape.path) return true;
        return false;
    }
    // Whether the folder outside holds exactly what was put there.
    bool outsideUntouched() const {
        std::vector<fs::path> entries;
        for (const auto& entry : fs::recursive_directory_iterator(outside())) entries.push_back(entry.path());
        return entries == std::vector<fs::path>{outside() / "victim.txt"} &&
               testing_world::fileContent(outside() / "victim.txt") == kOutsideVictim;
    }

private:
    void plant(const PlantedShape& shape) const {
        const fs::path at = path() / shape.path;
        std::error_code ignored;
        switch (shape.kind) {
            case PlantedShape::Fifo:
                ::mkfifo(at.c_str(), 0644);
                break;
            case PlantedShape::Sparse:
                // 64 GB that take no room on the disk.
                if (const int fd = ::open(at.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644); fd >= 0) {
                    static_cast<void>(::ftruncate(fd, off_t{64} << 30));
                    ::close(fd);
                }
                break;
            case PlantedShape::LinkToDevZero:
                fs::create_symlink("/dev/zero", at, ignored);
                break;
            case PlantedShape::LinkToOutsideFolder:
                fs::create_directory_symlink(outside(), at, ignored);
                break;
            case PlantedShape::LinkToOutsideFile:
                fs::create_symlink(outside() / "victim.txt", at, ignored);
                break;
        }
    }

    testing_world::TempDir dir_;
    testing_world::TempDir outside_;
    testing_world::WorkingDirectory here_{dir_.path()};
    std::vector<NamedFile> files_;
};

// Good and hostile files together.
inline std::vector<NamedFile> goodAndHostileFiles(std::uint32_t seed) {
    std::vector<NamedFile> files = goodFiles();
    std::vector<NamedFile> hostile = hostileFiles(files, seed);
    files.insert(files.end(), hostile.begin(), hostile.end());
    return files;
}

}  // namespace glimmor::testing_files
