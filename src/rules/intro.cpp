// SPDX-License-Identifier: MIT
// The intro: five captions in black on a white page, each ended by Space,
// but the blank page ends by itself after 43 frames. One black frame lies
// between captions; after the last one the world map takes over.
#include "game.h"

static const int captions = 5;
static const int blankpage = 2;
static const int captionend = -100;  // the caption has ended: one black frame
static const int pacemax = 84;       // 42 frames at 2 a frame

static const char *const captionlines[captions][2] = {
    {"Tolvenor presents", nullptr},
    {"Meravoss", nullptr},
    {nullptr, nullptr},
    {"I hear", "so many people."},
    {"They cry out", "to be saved."},
};

void runintro(Mainvars &m)
{
    if (m.screentimer > -10) {
        if (m.screentimer <= pacemax - 1) {
            m.screentimer += 2;
        } else if (m.captionindex == blankpage) {
            m.screentimer = captionend;
            m.spacereleased = false;
        }

        int white = makecol(255, 255, 255);
        clear_to_color(buffer, white);
        for (int line = 0; line < 2; line++) {
            const char *text = captionlines[m.captionindex][line];
            if (text)
                textout_ex(buffer, font, text, 100, 16 + 14 * line, makecol(0, 0, 0), white);
        }

        if (spacepress(m, true)) {
            m.screentimer = captionend;
            m.spacereleased = false;
        }
        return;
    }

    // The caption ended last frame: this frame stays black and Space is not read.
    if (m.captionindex < captions - 1) {
        m.captionindex++;
        m.screentimer = 0;
    } else {
        gamestate = mapscreen;
        play_sample(selectwav, 255, pan, pitch, 0);
        m.screentimer = -maplockout;
        m.spacereleased = false;
        m.mapx = 160;
        m.mapy = 160;
    }
}
