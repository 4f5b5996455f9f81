// SPDX-License-Identifier: MIT
// The ticker's changes of screen: the frame that makes one still shows the
// screen it leaves (the new one runs from the next frame), with the select
// sound, the latch cleared and the lockout set where each change has them.
#include "screens.h"
#include <functional>

namespace {

using Ticker = Screens;

TEST_F(Ticker, TheFrameOfAChangeShowsTheScreenItLeaves)
{
    struct Case {
        const char *change;
        std::function<void()> before;   // the game just before the frame
        bool space;
        int screen;            // the screen after the frame
        int shown, page;       // what the frame showed
        int selects;
        const char *text;      // a line the frame shows at (100, 16), or null
    } cases[] = {
        {"intro to the map",
         [this] { g.captionindex = 4; g.screentimer = -100; },
         true, mapscreen, intro, blank, 1, nullptr},
        {"map into a city",
         [this] { onmap(landmarkpoint(3).x, landmarkpoint(3).y); },
         true, cityscreen, mapscreen, 0, 1, nullptr},
        {"city back to the map",
         [this] { entercity(1); frame(false); },
         true, mapscreen, cityscreen, 1, 1, nullptr},
        {"city to its passage",
         [this] { entercity(2); catchall(); },
         false, storyscreen, cityscreen, 2, 1, nullptr},
        {"passage back to the map",
         [this] { g.screen = storyscreen; g.currentcity = 4; },
         true, mapscreen, storyscreen, 4, 1, "I have never seen an angel fall from heaven,"},
        {"last passage to the closing one",
         [this] {
             g.screen = storyscreen;
             g.currentcity = 3;
             for (bool &c : g.completed)
                 c = true;
         },
         true, storyscreen, storyscreen, 3, 0, "Only one was unhappy;"},
        {"closing passage to the end",
         [this] {
             g.screen = storyscreen;
             g.currentcity = closingpassage;
             for (bool &c : g.completed)
                 c = true;
         },
         true, storyscreen, storyscreen, closingpassage, 0, "When it was all over I thought to myself,"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.change);
        fresh();
        c.before();
        soundlog.clear();
        g.spacereleased = true;
        frame(c.space);
        EXPECT_EQ(g.screen, c.screen);
        EXPECT_EQ(g.shown.screen, c.shown);
        EXPECT_EQ(g.shown.page, c.page);
        EXPECT_EQ(soundcount(selectwav), c.selects);
        EXPECT_EQ(int(soundlog.size()), c.selects + soundcount(hit) + soundcount(wings));
        EXPECT_FALSE(g.spacereleased) << "the latch is cleared by every change";
        if (c.text) {
            EXPECT_TRUE(textshown(c.text, 100, 16, white, black));
        }
        if (c.shown == intro) {
            EXPECT_EQ(pixel(320, 240), black);
        }
        if (c.screen == mapscreen) {
            EXPECT_EQ(g.screentimer, -maplockout);
        }
    }
}

// Left by Space, a city's last frame shows its hero where it flew to,
// although the city hero is already back at rest at (160, 160).
TEST_F(Ticker, ACityLeftShowsItsHeroWhereItFlew)
{
    entercity(0);
    press(inright);
    frames(4);
    release(inright);
    frame(false);
    int x = g.herox, y = g.heroy, xvel = g.heroxvel;
    ASSERT_GT(xvel, 0);
    frame(true);
    ASSERT_EQ(g.screen, mapscreen);
    EXPECT_EQ(g.herox, 160);
    EXPECT_EQ(g.heroxvel, 0);
    EXPECT_EQ(g.shown.herox, x + xvel - 1);   // it coasted once more, then was drawn
    EXPECT_EQ(g.shown.heroy, y);
    EXPECT_EQ(pixel(g.shown.herox + 1, y + 1), cellcolour(2 * spritewidth, 0));
}

// Whatever the value holds, a frame's sound starts are only those of the
// frame: the list starts empty each tick.
TEST_F(Ticker, EachFrameListsItsOwnSounds)
{
    entercity(0);
    Soundstarts starts;
    starts.count = 9;
    tick(g, in, starts);
    EXPECT_EQ(starts.count, 0);
    g.jumpers[0] = {160, 160, 0, 0, 0};   // beside the 25 points of a hero at rest
    tick(g, in, starts);
    EXPECT_EQ(starts.count, traillength);
    for (int i = 0; i < starts.count; i++)
        EXPECT_EQ(starts.sound[i], wingssound);
}

} // namespace
