// Compares a real-window screenshot with headless renderings of the same screen:
//   compare_shot <screenshot.ppm> <headless.ppm>... [--pointer WxH] [--area X,Y,WxH]
// Every pixel is mapped to the nearest of the 16 palette colours first, so the
// X server's scaling of the 6-bit palette does not matter. The real frame carries
// the mouse pointer sprite, wherever the library last saw the pointer: the
// differing pixels may all lie within one box of that size, and nowhere else.
// With --area only the pixels of that rectangle count, for screens whose other parts
// depend on the real window's timing (a blinking cursor frozen under a dialog).
// Succeeds when the screenshot matches one of the renderings.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "display/palette.h"

namespace {

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

bool readPpm(const std::string& path, Image& image) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxval = 0;
    if (!(in >> magic >> image.width >> image.height >> maxval) || magic != "P6" || maxval != 255)
        return false;
    in.get();
    image.rgb.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3);
    return static_cast<bool>(
        in.read(reinterpret_cast<char*>(image.rgb.data()), static_cast<long>(image.rgb.size())));
}

int nearest(const unsigned char* p) {
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < 16; ++i) {
        const auto& c = glimmor::kPalette[static_cast<std::size_t>(i)];
        const long dr = p[0] - c.r, dg = p[1] - c.g, db = p[2] - c.b;
        const long d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> renderings;
    int pointerWidth = 0, pointerHeight = 0;
    int areaX = 0, areaY = 0, areaWidth = -1, areaHeight = -1;
    std::string shotPath;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--pointer" && i + 1 < argc) {
            std::sscanf(argv[++i], "%dx%d", &pointerWidth, &pointerHeight);
        } else if (arg == "--area" && i + 1 < argc) {
            std::sscanf(argv[++i], "%d,%d,%dx%d", &areaX, &areaY, &areaWidth, &areaHeight);
        } else if (shotPath.empty()) {
            shotPath = arg;
        } else {
            renderings.push_back(arg);
        }
    }
    Image shot;
    if (shotPath.empty() || renderings.empty() || !readPpm(shotPath, shot)) {
        std::cerr << "compare_shot: cannot read the screenshot\n";
        return 2;
    }
    bool matched = false;
    for (const std::string& path : renderings) {
        Image headless;
        if (!readPpm(path, headless)) {
            std::cerr << "compare_shot: cannot read " << path << "\n";
            return 2;
        }
        if (headless.width != shot.width || headless.height != shot.height) {
            std::cerr << "size differs: " << shot.width << "x" << shot.height << " vs " << headless.width
                      << "x" << headless.height << " (" << path << ")\n";
            continue;
        }
        long diff = 0;
        int left = shot.width, top = shot.height, right = -1, bottom = -1;
        for (int y = 0; y < shot.height; ++y) {
            for (int x = 0; x < shot.width; ++x) {
                const bool inArea = areaWidth < 0 || (x >= areaX && y >= areaY && x < areaX + areaWidth &&
                                                      y < areaY + areaHeight);
                if (!inArea) continue;
                const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(shot.width) +
                                        static_cast<std::size_t>(x)) *
                                       3;
                if (nearest(&shot.rgb[at]) == nearest(&headless.rgb[at])) continue;
                ++diff;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        const bool withinPointer = diff == 0 || (right - left < pointerWidth && bottom - top < pointerHeight);
        std::cout << path << ": " << diff << " pixels differ";
        if (diff) std::cout << " in " << left << "," << top << " .. " << right << "," << bottom;
        std::cout << (withinPointer ? " (match)" : "") << "\n";
        matched = matched || withinPointer;
    }
    return matched ? 0 : 1;
}
