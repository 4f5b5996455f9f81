// SPDX-License-Identifier: MIT
// The eleven data files: their names, in the order start-up loads them, and
// the size each picture must have. The game, its generator and its tests all
// read this one table; loading.cpp says which global each one fills.
#ifndef MERAVOSS_DATAFILES_H
#define MERAVOSS_DATAFILES_H

#include "layout.h"

struct Datafile {
    const char *name;
    int w, h;                 // a picture's size; 0 for a sound
    bool atleast;             // a sprite sheet: w and h are the least it may have
};

// Indices into datafiles, one for each global the file fills.
enum {
    worldmapfile, city1file, city2file, city3file, city4file, city5file,
    herofile, peoplefile, hitfile, wingsfile, selectfile, datafilecount
};
const int picturecount = hitfile;   // the pictures come first, then the sounds

const Datafile datafiles[datafilecount] = {
    {"worldmap.bmp", mapwidth, mapheight, false},
    {"city1.bmp", screenwidth, screenheight, false},  // New York, then Sao Paulo,
    {"city2.bmp", screenwidth, screenheight, false},  // London, Johannesburg and
    {"city3.bmp", screenwidth, screenheight, false},  // Tokyo: city c is file
    {"city4.bmp", screenwidth, screenheight, false},  // city1file + c
    {"city5.bmp", screenwidth, screenheight, false},
    {"hero.bmp", herocolumns * spritewidth, herorows * spriteheight, true},
    {"people.bmp", peoplecells * spritewidth, spriteheight, true},
    {"hit.wav", 0, 0, false},
    {"wings.wav", 0, 0, false},
    {"select.wav", 0, 0, false},
};

#endif
