// SPDX-License-Identifier: MIT
// The rules' region table, made once from the world map picture: a screen
// pixel belongs to the first city whose landmark has its colour; the black
// above and below the map, and every other colour, is open sea.
#include "machine.h"

void makeregions(BITMAP *map)
{
    int landmark[cities];
    for (int c = 0; c < cities; c++)
        landmark[c] = getpixel(map, landmarks[c].x, landmarks[c].y);
    int black = makecol(0, 0, 0);
    for (int y = 0; y < screenheight; y++)
        for (int x = 0; x < screenwidth; x++) {
            bool onmap = y >= maptop && y < maptop + mapheight && x < mapwidth;
            int under = onmap ? getpixel(map, x, y - maptop) : black;
            int region = 0;
            while (region < opensea && landmark[region] != under)
                region++;
            regions[y][x] = region;
        }
}
