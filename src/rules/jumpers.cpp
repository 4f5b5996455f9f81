// SPDX-License-Identifier: MIT
// The falling people: sixteen of them in a city, each starting on one of the
// city's ten roofs, falling ever faster, caught by the hero's trail or
// landing with a red mark on the street, and starting again from a roof.
#include "game.h"

static const int reachsq = 63;     // a trail point within this squared distance catches
static const int topout = -8;      // a caught person above this row starts again
static const int markrow = 465;    // the pavement row just below a person at maxy
static const int markwidth = 8;

// Puts person i on a random roof of the current city in a random pose:
// always two draws, the point first, then the pose.
void spawnjumper(Mainvars &m, int i)
{
    Jumper &j = m.jumpers[i];
    const Point &p = suicidepoints[m.currentcity][rand() % jumppoints];
    j.x = p.x;
    j.y = p.y;
    j.yvel = 0;
    j.xvel = 0;
    j.state = rand() % poses;
}

// Moves, catches, lands and draws the sixteen, in index order. True when
// every one of them was caught as its turn came.
bool runjumpers(Mainvars &m)
{
    bool allcaught = true;
    for (int i = 0; i < jumpercount; i++) {
        Jumper &j = m.jumpers[i];
        if (j.state == caught) {
            j.y--;
            if (j.y < topout)
                spawnjumper(m, i);
        } else {
            allcaught = false;
            j.yvel++;
            j.y += j.yvel / poses;
            j.x += j.xvel;

            // Every trail point in reach beats a wing, not only the first.
            for (int t = 0; t < traillength; t++) {
                if (lengthsq(j.x - m.trail[t].x, j.y - m.trail[t].y) <= reachsq) {
                    j.state = caught;
                    play_sample(wings, 255, pan, pitch, 0);
                }
            }

            // The ground wins over a catch in the same frame.
            if (j.y > maxy) {
                play_sample(hit, 255, pan, pitch, 0);
                int red = makecol(255, 0, 0);
                for (int dx = 0; dx < markwidth; dx++)
                    putpixel(city[m.currentcity], j.x + dx, markrow, red);
                spawnjumper(m, i);
            }
        }
        masked_blit(peoplebmp, buffer, spritewidth * j.state, 0, j.x, j.y, spritewidth, spriteheight);
    }
    return allcaught;
}
