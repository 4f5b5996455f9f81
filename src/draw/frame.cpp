// SPDX-License-Identifier: MIT
// One frame drawn: black where no picture covers it, then the screen the
// frame ran.
#include "draw.h"

BITMAP *buffer;
BITMAP *worldmap;
BITMAP *city[cities];
BITMAP *herobmp;
BITMAP *peoplebmp;

// Black first, where the screen's own picture does not cover the frame: a
// caption's white page and a city's picture cover all of it, the world map
// all but the bands above and below it. (Clearing what a picture then
// covers was a seventh of the game's own time.)
static void clearuncovered(const Game &g, BITMAP *to)
{
    int black = makecol(0, 0, 0);
    const Drawn &s = g.shown;
    if (s.screen == cityscreen || (s.screen == intro && s.page != blank))
        return;
    if (s.screen == mapscreen && mapwidth == screenwidth) {
        rectfill(to, 0, 0, screenwidth - 1, maptop - 1, black);
        rectfill(to, 0, maptop + mapheight, screenwidth - 1, screenheight - 1, black);
        return;
    }
    clear_to_color(to, black);
}

void drawgame(const Game &g, BITMAP *to)
{
    clearuncovered(g, to);
    switch (g.shown.screen) {
    case intro:       drawintro(g, to);    break;
    case mapscreen:   drawworldmap(g, to); break;
    case cityscreen:  drawcity(g, to);     break;
    case storyscreen: drawstory(g, to);    break;
    }
}
