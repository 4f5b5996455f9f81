// SPDX-License-Identifier: MIT
// The world map, black above and below it, the region under the hero named
// in the lower right with the city's state, and the hero.
#include "draw.h"

// Tested in the order of the landmarks; the first of the colour under the
// hero names it.
static const char *const regionnames[cities + 1] = {
    "New York", "Sao Paulo", "London", "Johannesburg", "Tokyo", "International Waters"};

void drawworldmap(const Game &g, BITMAP *to)
{
    const Drawn &s = g.shown;
    blit(worldmap, to, 0, 0, 0, maptop, mapwidth, mapheight);

    int region = regionat(s.herox, s.heroy);
    int white = makecol(255, 255, 255), black = makecol(0, 0, 0);
    textout_ex(to, font, regionnames[region], namelabel.x, namelabel.y, white, black);
    if (region != opensea)
        textout_ex(to, font, g.completed[region] ? "At peace" : "Anguished", statelabel.x,
                   statelabel.y, white, black);
    drawhero(to, s.herox, s.heroy, s.heroxvel, s.heroyvel);
}
