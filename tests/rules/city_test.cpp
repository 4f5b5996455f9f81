// SPDX-License-Identifier: MIT
// A city: the trail taken before the move and drawn fading from black, the
// drawing order, peace in the frame after the sixteenth catch and its
// passage whatever Space does then, and Space back to the map.
#include "screens.h"

namespace {

int grey(int g)
{
    return makecol(g, g, g);
}

class City : public Screens {
protected:
    int citycolour() const { return getpixel(city[g.currentcity], 0, 0); }

    // The city hero at rest at (x, y) with the trail laid out in a row
    // towards its centre: point k (0 the oldest) at (x0 + step * k, centre y).
    // The next frame stores the centre as the newest point, k = 24.
    void laytrail(int herox, int heroy, int step)
    {
        g.herox = herox;
        g.heroy = heroy;
        g.heroxvel = 0;
        g.heroyvel = 0;
        int cx = herox + spritewidth / 2, cy = heroy + spriteheight / 2;
        int x0 = cx - step * (traillength - 1);
        g.trailhead = 9;   // anywhere in the ring
        for (int k = 0; k < traillength; k++)
            g.trail[(g.trailhead + 2 + k) % traillength] = {x0 + step * k, cy};
    }

    // Everyone falling from the top-left corner, far from the trail.
    void parkjumpers()
    {
        for (Jumper &j : g.jumpers)
            j = {8, 8, 0, 0, 0};
    }

    // Space let go for a frame, then pressed.
    void spaceagain()
    {
        frame(false);
        frame(true);
    }
};

TEST_F(City, TrailPointIsTakenBeforeTheMove)
{
    entercity(0);
    press(inright);
    while (g.heroxvel < maxvel) {
        frame(false);
        ASSERT_LT(g.herox, 400);
    }
    int before = g.herox;
    frame(false);
    ASSERT_EQ(g.herox, before + 15);
    EXPECT_EQ(g.trail[g.trailhead].x, g.herox + 4 - 15);
    EXPECT_EQ(g.trail[g.trailhead].y, g.heroy + 4);
}

TEST_F(City, TrailFadesFromBlackToGrey57)
{
    entercity(0);
    parkjumpers();
    laytrail(576, 296, 20);   // the row 100, 120, ... 580 at y 300
    g.heroyvel = -15;         // the hero coasts up, away from its trail
    frame(false);
    ASSERT_LT(g.heroy + spriteheight, 300);
    for (int k = 0; k < traillength - 1; k++) {
        int x = 100 + 20 * k;
        EXPECT_EQ(pixel(x, 300), grey(5 * k)) << "dot of point " << k;
        EXPECT_EQ(pixel(x + 10, 300), grey(5 * k / 2)) << "line of segment " << k;
    }
    EXPECT_EQ(pixel(580, 300), grey(57));   // the newest point has no dot
    EXPECT_EQ(pixel(99, 300), citycolour());
    EXPECT_EQ(pixel(581, 300), citycolour());
    EXPECT_EQ(pixel(580, 295), citycolour()); // nothing joins it to the sprite
}

TEST_F(City, FirstFrameDrawsTheTrailAsOnePointUnderTheHero)
{
    // Whatever an earlier visit left in the trail is gone.
    for (int t = 0; t < traillength; t++)
        g.trail[t] = {20 * t, 400};
    g.trailhead = 13;
    entercity(2);
    frame(false);
    expectgathered(1);  // the hero's centre stored once more
    auto inside = [](int x, int y, int left, int top) {
        return x >= left && x < left + spritewidth && y >= top && y < top + spriteheight;
    };
    int stray = 0;
    for (int y = 0; y < screenheight; y++)
        for (int x = 0; x < screenwidth; x++) {
            bool covered = inside(x, y, g.herox, g.heroy);
            for (const Jumper &j : g.jumpers)
                covered = covered || inside(x, y, j.x, j.y);
            stray += !covered && pixel(x, y) != citycolour();
        }
    EXPECT_EQ(stray, 0);
    EXPECT_EQ(pixel(164, 164), cellcolour(spritewidth, 0));
}

TEST_F(City, DrawingOrderCityTrailHeroPeople)
{
    entercity(0);
    parkjumpers();
    laytrail(300, 200, 8);          // points at 112, 120, ... 304 on row 204
    g.jumpers[0] = {302, 202, 0, 0, 1};
    frame(false);
    EXPECT_EQ(pixel(290, 204), grey(55));                      // trail over the city
    EXPECT_EQ(pixel(300, 204), cellcolour(spritewidth, 0));    // hero over the trail
    EXPECT_EQ(pixel(303, 203), cellcolour(caught * spritewidth, 0)); // the person over the hero
    EXPECT_EQ(pixel(301, 209), citycolour());
}

TEST_F(City, PeaceComesTheFrameAfterTheSixteenthCatch)
{
    entercity(0);
    for (int i = 0; i < jumpercount - 1; i++)
        g.jumpers[i] = {300 + 8 * i, 300, 0, 0, caught};
    g.jumpers[15] = {600, 10, 0, 0, 2};
    for (int f = 0; f < 3; f++) {
        frame(false);
        ASSERT_EQ(g.screen, cityscreen);
    }
    EXPECT_FALSE(g.completed[0]);

    // The last one falls into the trail; the first one caught is about to rise
    // off the top, which does not keep it from counting.
    g.jumpers[15] = {164, 164, 0, 0, 2};
    g.jumpers[0].y = -7;
    soundlog.clear();
    frame(false);
    EXPECT_EQ(g.jumpers[15].state, caught);
    EXPECT_GT(soundcount(wings), 0);
    EXPECT_EQ(g.screen, cityscreen);
    EXPECT_FALSE(g.completed[0]);
    EXPECT_EQ(soundcount(selectwav), 0);

    frame(false);
    EXPECT_NE(g.jumpers[0].state, caught);   // spawned again in this very pass
    EXPECT_EQ(g.screen, storyscreen);
    EXPECT_TRUE(g.completed[0]);
    EXPECT_EQ(soundcount(selectwav), 1);
    EXPECT_EQ(pixel(600, 400), citycolour());  // this frame still shows the city
    frame(false);
    EXPECT_TRUE(textshown("And so did I bring peace", 100, 16, white, black));
}

// Space pressed in the very frame of peace is not read: the passage shows,
// and a Space held through it acts only once let go and pressed again.
// When that city is the last one, the game goes on to its end.
TEST_F(City, PeaceWithALatchedSpaceShowsThePassage)
{
    struct Case {
        int city;
        bool last;        // every other city already at peace
    } cases[] = {{0, false}, {3, false}, {4, true}, {1, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "city " << c.city << (c.last ? ", the last" : ""));
        fresh();
        for (int other = 0; other < cities; other++)
            g.completed[other] = c.last && other != c.city;
        entercity(c.city);
        frame(false);
        ASSERT_TRUE(g.spacereleased);
        catchall();
        soundlog.clear();
        frame(true);
        EXPECT_EQ(g.screen, storyscreen);
        EXPECT_TRUE(g.completed[c.city]);
        EXPECT_EQ(soundcount(selectwav), 1);
        EXPECT_FALSE(g.spacereleased);

        for (int i = 0; i < 60; i++)
            frame(true);
        EXPECT_EQ(g.screen, storyscreen);
        EXPECT_EQ(g.currentcity, c.city);
        EXPECT_TRUE(textshown(passages[c.city][0].text, 100, 16, white, black));
        EXPECT_EQ(soundcount(selectwav), 1) << "Space held through the passage did something";

        spaceagain();
        if (!c.last) {
            EXPECT_EQ(g.screen, mapscreen);
            EXPECT_EQ(soundcount(selectwav), 2);
            continue;
        }
        EXPECT_EQ(g.screen, storyscreen);
        EXPECT_EQ(g.currentcity, cities);
        frame(true);
        EXPECT_TRUE(textshown(passages[cities][0].text, 100, 16, white, black));
        EXPECT_FALSE(g.quitrequested);
        spaceagain();
        EXPECT_TRUE(g.quitrequested);
        EXPECT_EQ(soundcount(selectwav), 1);
    }
}

TEST_F(City, SpaceHeldOnEntryWaitsForANewPress)
{
    entercity(1);
    for (int i = 0; i < 30; i++)
        frame(true);
    EXPECT_EQ(g.screen, cityscreen);
    spaceagain();
    EXPECT_EQ(g.screen, mapscreen);
}

TEST_F(City, SpaceGoesBackToTheMapWhereTheHeroEntered)
{
    entercity(2);
    press(inright);
    press(indown);
    frame(false);
    frame(false);
    frame(false);
    releaseall();
    soundlog.clear();
    spaceagain();
    EXPECT_EQ(g.screen, mapscreen);
    EXPECT_EQ(g.herox, 160);
    EXPECT_EQ(g.heroy, 160);
    EXPECT_EQ(g.heroxvel, 0);
    EXPECT_EQ(g.heroyvel, 0);
    EXPECT_EQ(g.screentimer, -maplockout);
    EXPECT_FALSE(g.spacereleased);
    EXPECT_EQ(soundcount(selectwav), 1);
    EXPECT_EQ(g.mapx, landmarkpoint(2).x);
    EXPECT_EQ(g.mapy, landmarkpoint(2).y);
    EXPECT_EQ(g.mapxvel, 0);
    EXPECT_EQ(g.mapyvel, 0);
    EXPECT_FALSE(g.completed[2]);
}

TEST_F(City, ComingBackSpawnsAfreshAndKeepsTheMarks)
{
    entercity(0);
    g.jumpers[0] = {614, 457, 0, 7, 1};   // lands in this frame under roof 9
    frame(false);
    const int red = makecol(255, 0, 0);
    ASSERT_EQ(getpixel(markedcity(0), 614, 465), red);
    press(inleft);
    frame(false);
    releaseall();
    spaceagain();
    ASSERT_EQ(g.screen, mapscreen);

    seeddealer(g.dealer, 99);
    entercity(0);
    expectspawned(0, 99);
    expectgathered();
    EXPECT_EQ(g.herox, 160);
    EXPECT_EQ(g.heroy, 160);
    EXPECT_EQ(g.heroxvel, 0);
    frame(false);
    for (int x = 614; x < 622; x++) {
        EXPECT_EQ(getpixel(markedcity(0), x, 465), red);
        EXPECT_EQ(pixel(x, 465), red);
    }
}

} // namespace
