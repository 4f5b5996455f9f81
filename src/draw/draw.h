// SPDX-License-Identifier: MIT
// The drawing: a game value shown in the 640x480 back buffer, exactly as
// the frame it has just run. It reads the pictures the machine loaded and
// never paints into them: a city's landing marks are drawn over it.
#ifndef MERAVOSS_DRAW_H
#define MERAVOSS_DRAW_H

#include <allegro.h>
#include "game.h"

// The pictures, defined in frame.cpp; the machine loads them at start-up.
extern BITMAP *buffer;        // back buffer, 640x480, copied to the screen once a frame
extern BITMAP *worldmap;
extern BITMAP *city[cities];
extern BITMAP *herobmp;
extern BITMAP *peoplebmp;

// frame.cpp: the frame g.shown says, into to (640x480)
void drawgame(const Game &g, BITMAP *to);

// One screen each: intro.cpp, worldmap.cpp, city.cpp, story.cpp
void drawintro(const Game &g, BITMAP *to);
void drawworldmap(const Game &g, BITMAP *to);
void drawcity(const Game &g, BITMAP *to);
void drawstory(const Game &g, BITMAP *to);

// city.cpp: the red marks city c's street had before frame before
void drawmarks(const Game &g, int c, unsigned before, BITMAP *to);
void drawpeople(const Game &g, BITMAP *to);   // the sixteen, in index order

// text.cpp: a line of a caption or passage from (x, y), broken at its
// last space that fits where it would run past the screen's right edge and
// gone on textrowstep rows down; says how many rows it took. rowlength
// says how many characters of text its first row takes (the space it
// breaks at not counted).
const int textrowstep = 14;
const int textlinemax = 127;    // characters of a line, at the most
int drawtextline(BITMAP *to, const char *text, int x, int y, int fg, int bg);
int rowlength(const char *text, int x);

// heldcount.cpp: in a city, "Held 12 of 16" ending at column
// heldcountright of row heldcounttop, with the number of the people caught
// right now (heldnow), over the frame drawn, when the player has it shown
// (H, remembered in the settings).
const int heldcountright = screenwidth - 8, heldcounttop = 8;
int heldnow(const Game &g);
void drawheldcount(const Game &g, bool shown, BITMAP *to);

// hero.cpp: the hero's sprite, its cell chosen by the velocity
void drawhero(BITMAP *to, int x, int y, int xvel, int yvel);

#endif
