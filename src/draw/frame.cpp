// SPDX-License-Identifier: MIT
// One frame drawn: black first, then the screen the frame ran.
#include "draw.h"

BITMAP *buffer;
BITMAP *worldmap;
BITMAP *city[cities];
BITMAP *herobmp;
BITMAP *peoplebmp;

void drawgame(const Game &g, BITMAP *to)
{
    clear_to_color(to, makecol(0, 0, 0));
    switch (g.shown.screen) {
    case intro:       drawintro(g, to);    break;
    case mapscreen:   drawworldmap(g, to); break;
    case cityscreen:  drawcity(g, to);     break;
    case storyscreen: drawstory(g, to);    break;
    }
}
