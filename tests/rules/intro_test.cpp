// SPDX-License-Identifier: MIT
// The intro: captions ended by Space under the latch, the blank page that
// ends by itself after 43 frames, one black frame between captions, and the
// hand-over to the map.
#include "support.h"
#include <string>

namespace {

class Intro : public Rules {
protected:
    bool blackframe() const { return allof(black); }
    bool whitepage() const { return allof(white); }

    bool allof(int colour) const
    {
        for (int y = 0; y < screenheight; y++)
            for (int x = 0; x < screenwidth; x++)
                if (getpixel(buffer, x, y) != colour)
                    return false;
        return true;
    }

    // Caption n just put up, as the black frame before it leaves it, and its
    // first frame run with Space up.
    void tocaption(int n)
    {
        g.captionindex = n;
        g.screentimer = 0;
        frame(false);
    }
};

TEST_F(Intro, EachCaptionShowsItsLinesBlackOnWhite)
{
    struct Case {
        int index;
        const char *first, *second;
    } cases[] = {
        {0, "Tolvenor presents", nullptr},
        {1, "Meravoss", nullptr},
        {3, "I hear", "so many people."},
        {4, "They cry out", "to be saved."},
    };
    for (const Case &c : cases) {
        g.captionindex = c.index;
        g.screentimer = 0;
        frame(false);
        SCOPED_TRACE(c.first);
        EXPECT_TRUE(textshown(c.first, 100, 16, black, white));
        if (c.second)
            EXPECT_TRUE(textshown(c.second, 100, 30, black, white));
        else
            EXPECT_EQ(pixel(100, 30), white);
        // Nothing but the lines: the page around them is white.
        EXPECT_EQ(pixel(99, 16), white);
        EXPECT_EQ(pixel(639, 479), white);
        EXPECT_EQ(pixel(0, 0), white);
    }
    g.captionindex = 2;
    g.screentimer = 0;
    frame(false);
    EXPECT_TRUE(whitepage());
}

TEST_F(Intro, FirstCaptionWaitsForEver)
{
    for (int i = 0; i < 3000; i++)
        frame(false);
    EXPECT_EQ(g.screen, intro);
    EXPECT_EQ(g.captionindex, 0);
    EXPECT_EQ(g.screentimer, 84);   // the pace counter stops at 84
    EXPECT_TRUE(textshown("Tolvenor presents", 100, 16, black, white));
    EXPECT_TRUE(soundlog.empty());
}

TEST_F(Intro, SpaceHeldFromTheStartEndsOnlyTheFirstCaption)
{
    frame(true);
    EXPECT_EQ(g.screentimer, -100);
    EXPECT_FALSE(g.spacereleased);
    frame(true);
    EXPECT_TRUE(blackframe());
    EXPECT_EQ(g.captionindex, 1);
    for (int i = 0; i < 200; i++)
        frame(true);
    EXPECT_EQ(g.captionindex, 1);
    EXPECT_TRUE(textshown("Meravoss", 100, 16, black, white));
    frame(false);
    frame(true);     // released and pressed again: caption 1 ends
    EXPECT_EQ(g.screentimer, -100);
}

TEST_F(Intro, BlankPageLasts43FramesThenOneBlackFrame)
{
    tocaption(2);    // its first frame has run
    int whiteframes = 1;
    while (true) {
        frame(false);
        if (!whitepage())
            break;
        whiteframes++;
        ASSERT_LT(whiteframes, 100);
    }
    EXPECT_EQ(whiteframes, 43);
    EXPECT_TRUE(blackframe());
    EXPECT_EQ(g.captionindex, 3);
    frame(false);
    EXPECT_TRUE(textshown("I hear", 100, 16, black, white));
}

TEST_F(Intro, SpaceEndsTheBlankPageSooner)
{
    tocaption(2);
    frame(true);
    EXPECT_EQ(g.screentimer, -100);
    frame(false);
    EXPECT_TRUE(blackframe());
    EXPECT_EQ(g.captionindex, 3);
}

TEST_F(Intro, SpaceHeldAsTheBlankPageRunsOutDoesNotEndTheNextCaption)
{
    tocaption(1);
    frame(true);                     // ends caption 1; Space stays held from here on
    for (int i = 0; i < 1 + 43; i++) // the black frame and the whole blank page
        frame(true);
    EXPECT_EQ(g.screentimer, -100);  // the page ran out by itself
    frame(true);
    EXPECT_EQ(g.captionindex, 3);
    for (int i = 0; i < 100; i++)
        frame(true);
    EXPECT_EQ(g.captionindex, 3);
    EXPECT_GT(g.screentimer, 0);
    EXPECT_TRUE(textshown("so many people.", 100, 30, black, white));
    frame(false);
    frame(true);                     // a new press ends it
    EXPECT_EQ(g.screentimer, -100);
}

TEST_F(Intro, QuickestRouteReachesTheMapOnFrame15)
{
    // Space in caption 0's first frame, then release and press in each
    // later caption's first and second frames.
    int framecount = 0, blackframes = 0;
    bool space = true;
    while (g.screen == intro) {
        frame(space);
        framecount++;
        blackframes += blackframe();
        space = g.screentimer > 0 && !space;
        ASSERT_LT(framecount, 100);
    }
    EXPECT_EQ(framecount, 14);
    EXPECT_EQ(blackframes, 5);
    // The hand-over frame itself is black, with the select sound.
    EXPECT_TRUE(blackframe());
    EXPECT_EQ(g.mapx, 160);
    EXPECT_EQ(g.mapy, 160);
    EXPECT_EQ(g.screentimer, -50);
    EXPECT_FALSE(g.spacereleased);
    ASSERT_EQ(soundlog.size(), 1u);
    EXPECT_EQ(soundlog[0].sample, selectwav);
    EXPECT_EQ(soundlog[0].vol, 255);
    EXPECT_EQ(soundlog[0].pan, 128);
    EXPECT_EQ(soundlog[0].freq, 1000);
    EXPECT_EQ(soundlog[0].loop, 0);
    frame(false);
    EXPECT_EQ(g.screen, mapscreen);   // frame 15 is the map
}

} // namespace
