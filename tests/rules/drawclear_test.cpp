// SPDX-License-Identifier: MIT
// The frame is cleared only where no picture covers it, and is still pixel
// for pixel the frame drawn over a black one: drawn over a buffer full of
// last frame's leftovers, every screen and page comes out the same.
#include "support.h"

namespace {

struct Shownstate {
    const char *what;
    int screen, page;
    int herox, heroy;
};

const Shownstate states[] = {
    {"the first caption", intro, 0, 30, 30},
    {"the second caption", intro, 1, 30, 30},
    {"the blank page between captions", intro, blank, 30, 30},
    {"a caption of two lines", intro, 3, 30, 30},
    {"the world map", mapscreen, 0, 160, 160},
    {"the world map, the hero at the top left", mapscreen, 0, 0, 0},
    {"the world map, the hero at the bottom right", mapscreen, 0, 632, 472},
    {"New York", cityscreen, 0, 160, 160},
    {"Tokyo, the hero in the corner", cityscreen, 4, 632, 472},
    {"New York's passage", storyscreen, 0, 30, 30},
    {"the closing passage", storyscreen, closingpassage, 30, 30},
};

int differing(BITMAP *a, BITMAP *b)
{
    int n = 0;
    for (int y = 0; y < a->h; y++)
        for (int x = 0; x < a->w; x++)
            n += getpixel(a, x, y) != getpixel(b, x, y);
    return n;
}

}  // namespace

class Drawclear : public Rules {};

TEST_F(Drawclear, OverLeftoversAsOverBlack)
{
    BITMAP *overblack = create_bitmap(screenwidth, screenheight);
    BITMAP *overleft = create_bitmap(screenwidth, screenheight);
    for (const Shownstate &st : states) {
        SCOPED_TRACE(st.what);
        g.shown.screen = st.screen;
        g.shown.page = st.page;
        g.shown.herox = g.herox = g.mapx = st.herox;
        g.shown.heroy = g.heroy = g.mapy = st.heroy;
        g.currentcity = st.page == blank ? 0 : st.page;
        clear_to_color(overblack, makecol(0, 0, 0));
        drawgame(g, overblack);
        // Leftovers: a colour no screen draws, in every pixel.
        clear_to_color(overleft, makecol(1, 2, 3));
        drawgame(g, overleft);
        EXPECT_EQ(differing(overblack, overleft), 0);
    }
    destroy_bitmap(overblack);
    destroy_bitmap(overleft);
}
