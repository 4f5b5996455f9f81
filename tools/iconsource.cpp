// SPDX-License-Identifier: MIT
// The game's icon as C++ source for the game itself, written at build time
// from the same drawing as the icon files, so that the window shows the
// very pixels the desktop's icon theme does: every size up to 128 as the
// 32-bit ARGB words of the desktop's icon property, and the 64 one as XPM
// for the library's window hints (a pixel less than half covered is
// see-through there, the XPM having no partial cover).
#include <cstdio>
#include <cstdlib>
#include <map>

#include "gendata.h"

static const int windowsizes[] = {16, 32, 48, 64, 128};
static const int xpmsize = 64;

void writeiconsource(const std::string &path)
{
    FILE *f = std::fopen(path.c_str(), "w");
    if (!f) {
        std::perror(path.c_str());
        std::exit(1);
    }
    std::fprintf(f, "// Written by gendata --iconsource from tools/icons.cpp; not to be edited.\n"
                    "#include \"gameicon.h\"\n\n"
                    "const unsigned long gameiconargb[] = {\n");
    long words = 0;
    for (int size : windowsizes) {
        Icon icon = drawicon(size);
        std::fprintf(f, "    %d, %d,\n", size, size);
        for (int i = 0; i < size * size; i++) {
            unsigned argb = unsigned(icon.alpha[i]) << 24 | (icon.picture.px[i] & 0xffffff);
            std::fprintf(f, "%s0x%08x,%s", i % 8 ? " " : "    ", argb, i % 8 == 7 ? "\n" : "");
        }
        words += 2 + size * size;
    }
    std::fprintf(f, "};\nconst long gameiconwords = %ld;\n\n", words);

    // Two characters a pixel, from 64 that need no escape in a C string.
    const char symbols[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-";
    Icon icon = drawicon(xpmsize);
    std::map<unsigned, int> colours;   // colour (or 1 << 24: see-through) -> its number
    std::vector<int> index(xpmsize * xpmsize);
    for (int i = 0; i < xpmsize * xpmsize; i++) {
        unsigned c = icon.alpha[i] < 128 ? 1u << 24 : icon.picture.px[i] & 0xffffff;
        auto it = colours.emplace(c, int(colours.size())).first;
        index[i] = it->second;
    }
    auto code = [&](int n) { return std::string{symbols[n / 64], symbols[n % 64]}; };
    std::fprintf(f, "static const char *const xpm[] = {\n    \"%d %d %d 2\",\n", xpmsize, xpmsize,
                 int(colours.size()));
    for (const auto &c : colours) {
        if (c.first >> 24)
            std::fprintf(f, "    \"%s c None\",\n", code(c.second).c_str());
        else
            std::fprintf(f, "    \"%s c #%06x\",\n", code(c.second).c_str(), c.first);
    }
    for (int y = 0; y < xpmsize; y++) {
        std::string row;
        for (int x = 0; x < xpmsize; x++)
            row += code(index[y * xpmsize + x]);
        std::fprintf(f, "    \"%s\",\n", row.c_str());
    }
    std::fprintf(f, "};\nconst char *const *gameiconxpm = xpm;\n");
    if (std::fclose(f) != 0) {
        std::perror(path.c_str());
        std::exit(1);
    }
}
