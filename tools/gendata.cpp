// SPDX-License-Identifier: MIT
// gendata OUTDIR      writes the game's eleven data files into OUTDIR
// gendata --icon FILE writes the game's 48x48 icon
#include <cstdio>
#include <cstring>

#include "gendata.h"

static const char *const citynames[cities] = {"city1.bmp", "city2.bmp", "city3.bmp",
                                              "city4.bmp", "city5.bmp"};

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--icon") == 0) {
        writepng(argv[2], drawicon());
        return 0;
    }
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: gendata OUTDIR | gendata --icon FILE\n");
        return 2;
    }
    std::string dir = std::string(argv[1]) + "/";
    writebmp(dir + "worldmap.bmp", drawworldmap());
    for (int c = 0; c < cities; c++)
        writebmp(dir + citynames[c], drawcity(c));
    writebmp(dir + "hero.bmp", drawhero());
    writebmp(dir + "people.bmp", drawpeople());
    writewav(dir + "hit.wav", makehit());
    writewav(dir + "wings.wav", makewings());
    writewav(dir + "select.wav", makeselect());
    return 0;
}
