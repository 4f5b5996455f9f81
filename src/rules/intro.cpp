// SPDX-License-Identifier: MIT
// The intro: five captions on a white page, each ended by Space, but the
// blank page ends by itself after 43 frames. One black frame lies between
// captions; after the last one the world map takes over.
#include "rules.h"

static const int captions = 5;
static const int blankpage = 2;
static const int captionend = -100;  // the caption has ended: one black frame
static const int pacemax = 84;       // 42 frames at 2 a frame

Step updateintro(Game &g, const Input &in)
{
    g.shown.screen = intro;
    if (g.screentimer > -10) {
        if (g.screentimer <= pacemax - 1) {
            g.screentimer += 2;
        } else if (g.captionindex == blankpage) {
            g.screentimer = captionend;
            g.spacereleased = false;
        }
        g.shown.page = g.captionindex;
        if (spacepress(g, in, true)) {
            g.screentimer = captionend;
            g.spacereleased = false;
        }
        return staying;
    }

    // The caption ended last frame: this frame stays black and Space is not read.
    g.shown.page = blank;
    if (g.captionindex < captions - 1) {
        g.captionindex++;
        g.screentimer = 0;
        return staying;
    }
    return tomap;
}
