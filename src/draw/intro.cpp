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
    for (int line = 0; line < 2; line++) {
        const char *text = captionlines[g.shown.page][line];
        if (text)
            textout_ex(to, font, text, 100, 16 + 14 * line, makecol(0, 0, 0), white);
    }
}
