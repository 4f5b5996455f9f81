// SPDX-License-Identifier: MIT
// The game's globals: the pictures and sounds that init loads, the back
// buffer, the timer counter, the screen on show and the five city flags.
#include "game.h"

BITMAP *buffer;
BITMAP *worldmap;
BITMAP *city[cities];
BITMAP *herobmp;
BITMAP *peoplebmp;
SAMPLE *hit;
SAMPLE *wings;
SAMPLE *selectwav;
std::atomic<int> ticks(0);
int gamestate = intro;
bool completed[cities];

// Squared length of (x, y): speeds and catch distances are compared squared.
int lengthsq(int x, int y)
{
    return x * x + y * y;
}
