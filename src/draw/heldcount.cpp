// SPDX-License-Identifier: MIT
// The count of the held, for a player who wants it: in a city, "Held 12 of
// 16" in the top right corner, the number of people caught right now.
#include <cstdio>

#include "draw.h"

int heldnow(const Game &g)
{
    int held = 0;
    for (const Jumper &j : g.jumpers)
        held += j.state == caught;
    return held;
}

void drawheldcount(const Game &g, bool shown, BITMAP *to)
{
    if (!shown || g.shown.screen != cityscreen)
        return;
    char text[32];
    std::snprintf(text, sizeof text, "Held %d of %d", heldnow(g), jumpercount);
    textout_ex(to, font, text, heldcountright - text_length(font, text), heldcounttop,
               makecol(255, 255, 255), makecol(0, 0, 0));
}
