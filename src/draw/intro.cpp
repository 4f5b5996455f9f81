// SPDX-License-Identifier: MIT
// The intro's captions: black on a white page; the frame after a caption
// ended stays black.
#include "draw.h"

static const char *const captionlines[][2] = {
    {"Tolvenor presents", nullptr},
    {"Meravoss", nullptr},
    {nullptr, nullptr},
    {"I hear", "so many people."},
    {"They cry out", "to be saved."},
};

void drawintro(const Game &g, BITMAP *to)
{
    if (g.shown.page == blank)
        return;
    int white = makecol(255, 255, 255);
    clear_to_color(to, white);
    int below = 0;
    for (int line = 0; line < 2; line++) {
        const char *text = captionlines[g.shown.page][line];
        if (text)
            below += textrowstep *
                     (drawtextline(to, text, 100, 16 + textrowstep * line + below, makecol(0, 0, 0), white) - 1);
    }
}
