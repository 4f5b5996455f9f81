// SPDX-License-Identifier: MIT
// A city at night: its picture, the street's landing marks, the fading
// trail, the hero, and the sixteen people over all of it.
#include "draw.h"

void drawmarks(const Game &g, int c, unsigned before, BITMAP *to)
{
    int red = makecol(255, 0, 0);
    for (int x = 0; x < screenwidth; x++)
        if (g.marked[c][x] && g.marked[c][x] < before)
            putpixel(to, x, markrow, red);
}

// The trail from its oldest point to its newest: 24 segments, each a line
// of grey shade/2 with a dot of grey shade on its older end, 5 lighter for
// each newer segment.
static void drawtrail(const Game &g, BITMAP *to)
{
    int trailshade = 0;
    for (int j = (g.trailhead + 1) % traillength; j != g.trailhead; j = (j + 1) % traillength) {
        const Point &from = g.trail[j], &next = g.trail[(j + 1) % traillength];
        int grey = trailshade / 2;
        line(to, from.x, from.y, next.x, next.y, makecol(grey, grey, grey));
        putpixel(to, from.x, from.y, makecol(trailshade, trailshade, trailshade));
        trailshade += 5;
    }
}

// In index order: a later person is drawn over an earlier one.
void drawpeople(const Game &g, BITMAP *to)
{
    for (const Jumper &j : g.jumpers)
        masked_blit(peoplebmp, to, spritewidth * j.state, 0, j.x, j.y, spritewidth, spriteheight);
}

void drawcity(const Game &g, BITMAP *to)
{
    const Drawn &s = g.shown;
    blit(city[s.page], to, 0, 0, 0, 0, screenwidth, screenheight);
    drawmarks(g, s.page, g.frame, to);   // this frame's landings show from the next
    drawtrail(g, to);
    drawhero(to, s.herox, s.heroy, s.heroxvel, s.heroyvel);
    drawpeople(g, to);
}
