#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace glimmor::testing_app {

// What a run of the built program left: its exit status and everything it printed.
struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the program as a user would in a shell: in the folder `cwd`, with the arguments,
// no standard input and no display. What it prints is caught in a folder of its own, so
// the working folder holds only what the program itself leaves there.
inline ProgramRun runProgram(const std::filesystem::path& cwd, const std::vector<std::string>& args) {
    testing_world::TempDir capture;
    const std::string outPath = (capture.path() / "out").string();
    const std::string errPath = (capture.path() / "err").string();
    std::vector<std::string> argv{GLIMMOR_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int in = open("/dev/null", O_RDONLY);
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 ||
            chdir(cwd.c_str()) != 0)
            _exit(127);
        unsetenv("DISPLAY");
        execv(raw[0], raw.data());
        _exit(127);
    }
    ProgramRun run;
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    run.out = readText(outPath);
    run.err = readText(errPath);
    return run;
}

// Every path below the folder, relative to it, with the size of each file: what a run
// wrote or removed shows as a difference.
inline std::set<std::string> folderListing(const std::filesystem::path& folder) {
    std::set<std::string> listing;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        std::string line = std::filesystem::relative(entry.path(), folder).string();
        if (entry.is_regular_file()) line += " " + std::to_string(entry.file_size());
        listing.insert(line);
    }
    return listing;
}

// Of the folder listed before a run, the run added one file of that name and changed nothing else.
inline void expectOnlyAdded(const std::filesystem::path& folder, const std::set<std::string>& before,
                            const std::string& name) {
    std::set<std::string> after = folderListing(folder);
    ASSERT_EQ(after.size(), before.size() + 1);
    for (const std::string& entry : before) after.erase(entry);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after.begin()->rfind(name + " ", 0), 0u) << *after.begin();
}

inline int lineCount(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

// A PNG read back with libpng, one byte a pixel: palette indices for an indexed picture.
struct DecodedPng {
    bool ok = false;
    int width = 0;
    int height = 0;
    int bitDepth = 0;
    int colourType = -1;
    std::vector<png_color> palette;
    std::vector<std::uint8_t> pixels;
    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(x + y * width)]; }
};

namespace detail {
// libpng returns here by longjmp on an error; `png` is the only state of this frame.
inline bool readPngInto(png_structp png, png_infop info, std::FILE* file, DecodedPng* picture) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_read_info(png, info);
    picture->width = static_cast<int>(png_get_image_width(png, info));
    picture->height = static_cast<int>(png_get_image_height(png, info));
    picture->bitDepth = png_get_bit_depth(png, info);
    picture->colourType = png_get_color_type(png, info);
    png_colorp colours = nullptr;
    int count = 0;
    if (png_get_PLTE(png, info, &colours, &count) != 0) picture->palette.assign(colours, colours + count);
    png_set_packing(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(picture->width)) return false;
    picture->pixels.resize(static_cast<std::size_t>(picture->width) *
                           static_cast<std::size_t>(picture->height));
    for (int y = 0; y < picture->height; ++y)
        png_read_row(png, picture->pixels.data() + static_cast<std::size_t>(y * picture->width), nullptr);
    png_read_end(png, nullptr);
    return true;
}
}  // namespace detail

inline DecodedPng decodePng(const std::filesystem::path& path) {
    DecodedPng picture;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return picture;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    picture.ok = info && detail::readPngInto(png, info, file, &picture);
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    std::fclose(file);
    return picture;
}

}  // namespace glimmor::testing_app
