// SPDX-License-Identifier: MIT
// gendata OUTDIR      writes the game's eleven data files into OUTDIR
// gendata --icons DIR writes the game's icon at each size into DIR, as
//                     16x16.png, 32x32.png and so on
// gendata --iconsource FILE writes the icon as C++ source for the game
#include <cstdio>
#include <cstring>

#include "gendata.h"
#include "datafiles.h"

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--icons") == 0) {
        for (int size : iconsizes) {
            std::string n = std::to_string(size);
            writepng(std::string(argv[2]) + "/" + n + "x" + n + ".png", drawicon(size));
        }
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--iconsource") == 0) {
        writeiconsource(argv[2]);
        return 0;
    }
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: gendata OUTDIR | gendata --icons DIR | gendata --iconsource FILE\n");
        return 2;
    }
    std::string dir = std::string(argv[1]) + "/";
    writebmp(dir + datafiles[worldmapfile].name, drawworldmap());
    for (int c = 0; c < cities; c++)
        writebmp(dir + datafiles[city1file + c].name, drawcity(c));
    writebmp(dir + datafiles[herofile].name, drawhero());
    writebmp(dir + datafiles[peoplefile].name, drawpeople());
    writewav(dir + datafiles[hitfile].name, makehit());
    writewav(dir + datafiles[wingsfile].name, makewings());
    writewav(dir + datafiles[selectfile].name, makeselect());
    return 0;
}
