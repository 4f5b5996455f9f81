// SPDX-License-Identifier: MIT
// Where things sit: the screen, the world map on it with its landmarks and
// its two labels, and the cells of the two sprite sheets with the states of
// a falling person that pick them. The game draws and reads by these, the
// data-file generator paints by them, and the rule and data tests check by
// them. Nothing here needs the library, so the generator can include it.
#ifndef MERAVOSS_LAYOUT_H
#define MERAVOSS_LAYOUT_H

#include "jumppoints.h"

// The back buffer, the screen and every city picture.
const int screenwidth = 640;
const int screenheight = 480;

// The world map picture, shown whole from the screen's row maptop down.
const int mapwidth = 640;
const int mapheight = 354;
const int maptop = 63;

// One pixel per city, in map coordinates and city order: its colour is the
// colour of that city's region.
inline constexpr Point landmarks[cities] = {
    {83, 90}, {168, 234}, {346, 78}, {307, 157}, {416, 85}};

// Top-left corners on the screen of the region's name and, below it, of
// the city's state, in the library's font.
inline constexpr Point namelabel = {473, 298};
inline constexpr Point statelabel = {476, 314};
const int fontheight = 8;

// The map's corner under the labels, kept to calm sea: from three pixels
// left of the name to the right edge, from the name's top row to the state's
// bottom row, in map coordinates.
const int calmleft = namelabel.x - 3;
const int calmtop = namelabel.y - maptop;
const int calmbottom = statelabel.y + fontheight - 1 - maptop;

// Both sprite sheets are made of cells of this size, side by side.
const int spritewidth = 8;
const int spriteheight = 8;

// The street of every city. No hero's sprite goes lower than row maxy; a
// falling person whose sprite passes it has landed, and marks the pavement
// on markrow, the row just below the sprite, which is where the generator
// paints the pavement from.
const int maxy = 457;
const int markrow = maxy + spriteheight;

// The hero's sheet: columns moving left, still, moving right; rows rising
// or level, then diving.
const int herocolumns = 3;
const int herorows = 2;

// The people's sheet is one row in which cell k shows a person in state k:
// the falling poses 0 to 3, then caught.
const int poses = 4;
const int caught = poses;
const int peoplecells = poses + 1;

#endif
