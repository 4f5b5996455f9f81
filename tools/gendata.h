// SPDX-License-Identifier: MIT
// The data-file generator: every picture and sound of the game is drawn
// here, from the descriptions in cities.cpp, worldmap.cpp, sprites.cpp, icons.cpp
// and sounds.cpp, with the painting routines of paint.cpp, and written by the
// plain file writers of files.cpp. The same source always gives the same
// bytes: the only randomness is our own generator with fixed seeds.
#pragma once

#include "layout.h"
#include <string>
#include <vector>

#include "palette.h"

// A picture in memory: w x h pixels of 0xRRGGBB, row by row from the top.
struct Picture {
    int w;
    int h;
    std::vector<unsigned> px;
};

// An icon: its colours, and how opaque each pixel is (0 see-through, 255 solid).
struct Icon {
    Picture picture;
    std::vector<unsigned char> alpha;
};

// A sound in memory: signed 16-bit mono samples.
typedef std::vector<short> Sound;

const int samplerate = 22050;

// The city pictures' size, by the short names the city painters use.
const int screenw = screenwidth;
const int screenh = screenheight;

// paint.cpp
Picture newpicture(int w, int h, unsigned colour);
unsigned rgb(int r, int g, int b);
int red(unsigned c);
int green(unsigned c);
int blue(unsigned c);
unsigned mix(unsigned from, unsigned to, int part, int whole);
void put(Picture &p, int x, int y, unsigned c);
unsigned get(const Picture &p, int x, int y);
void box(Picture &p, int left, int top, int right, int bottom, unsigned c);
void line(Picture &p, int x0, int y0, int x1, int y1, unsigned c);
void disc(Picture &p, int cx, int cy, int r, unsigned c);
void polygon(Picture &p, const int *xy, int corners, unsigned c);
int coverage(const int *xy, int corners, int x, int y);
void smoothpolygon(Picture &p, const int *xy, int corners, unsigned c);
void smoothtwotone(Picture &p, const int *xy, int corners, const int *litxy, int litcorners,
                   unsigned shade, unsigned lit);
void verticalgradient(Picture &p, int top, int bottom, unsigned from, unsigned to);
void columngradient(Picture &p, int x, int top, int bottom, unsigned from, unsigned to);
void glow(Picture &p, int left, int top, int right, int bottom, int reach, unsigned c,
          int strength);
void glow(Picture &p, int cx, int cy, int r, unsigned c, int strength);
void stamp(Picture &p, int x, int y, const char *const *rows, const char *keys,
           const unsigned *colours, int scale);
unsigned nextrandom(unsigned &seed);
int randomto(unsigned &seed, int n);

// files.cpp
void writebmp(const std::string &path, const Picture &p);
void writepng(const std::string &path, const Icon &icon);
void writewav(const std::string &path, const Sound &s);

// cities.cpp: the cities and their roofs, numbered as in the game
// (jumppoints.h). drawcity(index, raised, rows) draws a city with its
// building number raised (counted in drawing order) standing rows higher,
// and leaves the box of every building as drawn in buildingboxes.
struct Box {
    int left, top, right, bottom;
};
extern std::vector<Box> buildingboxes;
// The sloping sides drawn with a smooth edge, from foot to top, in city
// index order, as drawcity(index) leaves them.
struct Slope {
    int x0, y0, x1, y1;
};
extern std::vector<Slope> slopes;
Picture drawcity(int index, int raised = -1, int rows = 0);

// worldmap.cpp
Picture drawworldmap();

// sprites.cpp
Picture drawhero();
Picture drawpeople();

// icons.cpp: the icon at each size of iconsizes
const int iconcount = 6;
extern const int iconsizes[iconcount];
Icon drawicon(int size);
// iconsource.cpp: the icon as C++ source for the game's window
void writeiconsource(const std::string &path);

// sounds.cpp
Sound makehit();
Sound makewings();
Sound makeselect();
