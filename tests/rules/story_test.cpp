// SPDX-License-Identifier: MIT
// The passages: each city's lines white on black, Space back to the map
// while a city is left, then the closing passage and the end, in whatever
// order the cities were brought to peace.
#include "screens.h"
#include <algorithm>
#include <cstring>

namespace {

const int closing = cities;

class Story : public Screens {
protected:
    // The passage's lines where they belong and nothing else anywhere.
    void expectpassage(int p)
    {
        for (const Line &l : passages[p])
            EXPECT_TRUE(textshown(l.text, 100, l.y, white, black)) << l.text;
        int stray = 0;
        for (int y = 0; y < screenheight; y++)
            for (int x = 0; x < screenwidth; x++) {
                bool inbox = false;
                for (const Line &l : passages[p])
                    inbox = inbox || (y >= l.y && y < l.y + 8 && x >= 100 && x < 100 + 8 * (int)strlen(l.text));
                stray += !inbox && pixel(x, y) != black;
            }
        EXPECT_EQ(stray, 0) << "passage " << p;
    }

    // City c brought to peace from the map: its passage is up from the next frame.
    void bringtopeace(int c)
    {
        entercity(c);
        catchall();
        frame(false);
        ASSERT_EQ(g.screen, storyscreen);
        ASSERT_TRUE(g.completed[c]);
    }
};

TEST_F(Story, EveryPassageWhiteOnBlack)
{
    // The one line with double quotes is 71 characters and would run past
    // the right edge: it is broken (text_test.cpp), every other line is
    // drawn whole in its row.
    const char *quoted = passages[1][1].text;
    EXPECT_EQ(strlen(quoted), 71u);
    EXPECT_EQ(std::count(quoted, quoted + strlen(quoted), '"'), 4);
    EXPECT_GT(100 + 8 * 71, screenwidth);

    g.screen = storyscreen;
    for (int p = 0; p <= closing; p++) {
        if (p == 1)
            continue;
        g.currentcity = p;
        frame(false);
        expectpassage(p);
        EXPECT_EQ(g.screen, storyscreen);
    }
}

TEST_F(Story, SpaceWithCitiesLeftGoesBackToTheMap)
{
    bringtopeace(1);
    frame(false);
    soundlog.clear();
    frame(true);
    EXPECT_EQ(g.screen, mapscreen);
    EXPECT_EQ(soundcount(selectwav), 1);
    EXPECT_EQ(soundlog.size(), 1u);
    EXPECT_EQ(g.screentimer, -maplockout);
    EXPECT_FALSE(g.spacereleased);
    EXPECT_EQ(g.herox, 160);
    EXPECT_EQ(g.heroy, 160);
    EXPECT_EQ(g.heroxvel, 0);
    EXPECT_EQ(g.heroyvel, 0);
    frame(false);
    EXPECT_EQ(g.mapx, landmarkpoint(1).x);
    EXPECT_EQ(g.mapy, landmarkpoint(1).y);
    EXPECT_TRUE(textshown("Sao Paulo", namelabel.x, namelabel.y, white, black));
    EXPECT_TRUE(textshown("At peace", statelabel.x, statelabel.y, white, black));
}

TEST_F(Story, EndingInAnyOrder)
{
    const int orders[][cities] = {{0, 1, 2, 3, 4}, {4, 3, 2, 1, 0}, {2, 0, 4, 1, 3}};
    for (const auto &order : orders) {
        SCOPED_TRACE(testing::Message() << "last " << order[cities - 1]);
        fresh();
        for (int n = 0; n < cities; n++) {
            int c = order[n];
            bringtopeace(c);
            frame(false);
            EXPECT_TRUE(textshown(passages[c][0].text, 100, 16, white, black)) << c;
            soundlog.clear();
            frame(true);
            if (n < cities - 1) {
                EXPECT_EQ(g.screen, mapscreen);
                EXPECT_EQ(soundcount(selectwav), 1);
            }
        }
        // The fifth passage leads to the closing one, silently.
        EXPECT_EQ(g.screen, storyscreen);
        EXPECT_EQ(g.currentcity, closing);
        EXPECT_FALSE(g.spacereleased);
        EXPECT_TRUE(soundlog.empty());

        // Space held through it does not end the game.
        for (int i = 0; i < 60; i++)
            frame(true);
        expectpassage(closing);
        EXPECT_FALSE(g.quitrequested);

        frame(false);
        EXPECT_FALSE(g.quitrequested);
        frame(true);
        EXPECT_TRUE(g.quitrequested);
        EXPECT_FALSE(g.spacereleased);
        EXPECT_TRUE(soundlog.empty());
        EXPECT_EQ(g.screen, storyscreen);
        expectpassage(closing);   // shown once more as the game ends
    }
}

} // namespace
