// SPDX-License-Identifier: MIT
// The falling people: sixteen of them in a city, each starting on one of the
// city's ten roofs, falling ever faster, caught by the hero's trail or
// landing with a red mark on the street, and starting again from a roof.
#include "rules.h"

static const int reachsq = 63;     // a trail point within this squared distance catches
static const int topout = -8;      // a caught person above this row starts again
static const int markwidth = 8;

// Puts person i on a random roof of the current city in a random pose:
// always two draws, the point first, then the pose.
void spawnjumper(Game &g, int i)
{
    Jumper &j = g.jumpers[i];
    const Point &p = suicidepoints[g.currentcity][deal(g.dealer) % jumppoints];
    j.x = p.x;
    j.y = p.y;
    j.yvel = 0;
    j.xvel = 0;
    j.state = deal(g.dealer) % poses;
}

// A landing marks the street under the person; the mark stays for the run.
static void markstreet(Game &g, int x)
{
    for (int dx = 0; dx < markwidth; dx++)
        if (x + dx >= 0 && x + dx < screenwidth && !g.marked[g.currentcity][x + dx])
            g.marked[g.currentcity][x + dx] = g.frame;
}

// Moves, catches and lands the sixteen, in index order. True when every
// one of them was caught as its turn came.
bool movejumpers(Game &g, Soundstarts &starts)
{
    bool allcaught = true;
    for (int i = 0; i < jumpercount; i++) {
        Jumper &j = g.jumpers[i];
        if (j.state == caught) {
            j.y--;
            if (j.y < topout)
                spawnjumper(g, i);
            continue;
        }
        allcaught = false;
        j.yvel++;
        j.y += j.yvel / falldivisor;
        j.x += j.xvel;

        // Every trail point in reach beats a wing, not only the first.
        for (const Point &t : g.trail) {
            if (lengthsq(j.x - t.x, j.y - t.y) <= reachsq) {
                j.state = caught;
                startsound(starts, wingssound);
            }
        }

        // The ground wins over a catch in the same frame.
        if (j.y > maxy) {
            startsound(starts, hitsound);
            markstreet(g, j.x);
            spawnjumper(g, i);
        }
    }
    return allcaught;
}
