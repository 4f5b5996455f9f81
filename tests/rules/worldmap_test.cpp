// SPDX-License-Identifier: MIT
// The world map: the region named from the one pixel under the hero's
// top-left corner, its state under the name, the lockout after each arrival,
// and the entry into a city.
#include "screens.h"
#include <vector>

namespace {

const int sea = cities;
const char *const regionname[cities + 1] = {"New York", "Sao Paulo", "London", "Johannesburg", "Tokyo",
                                            "International Waters"};

class Worldmap : public Screens {
protected:
    // One map frame with no key, the hero at rest at (x, y).
    void standat(int x, int y)
    {
        onmap(x, y);
        frame(false);
    }

    // The label in the lower right: the name, and the city's state under it.
    void expectlabel(int region)
    {
        EXPECT_TRUE(textshown(regionname[region], namelabel.x, namelabel.y, white, black)) << regionname[region];
        if (region != sea) {
            const char *status = g.completed[region] ? "At peace" : "Anguished";
            EXPECT_TRUE(textshown(status, statelabel.x, statelabel.y, white, black)) << status;
            return;
        }
        // No status over the sea: the map shows through where it would stand.
        for (int y = statelabel.y; y < statelabel.y + fontheight; y++)
            for (int x = statelabel.x; x < statelabel.x + 9 * 8; x++)
                ASSERT_EQ(pixel(x, y), seacolour) << x << "," << y;
    }

    // Paints landmark r's square in the map picture, and makes the
    // regions again from it, as loading the picture would.
    static void paintlandmark(int r, int colour)
    {
        int x = landmarks[r].x, y = landmarks[r].y;
        rectfill(worldmap, x - 4, y - 4, x + 4, y + 4, colour);
        makeregions(worldmap);
    }
};

TEST_F(Worldmap, RegionUnderTheTopLeftPixel)
{
    struct Spot {
        int x, y, region;
    };
    std::vector<Spot> spots;
    for (int r = 0; r < cities; r++) {
        int x = landmarkpoint(r).x, y = landmarkpoint(r).y;
        spots.insert(spots.end(), {
            {x, y, r}, {x - 4, y - 4, r}, {x + 4, y + 4, r},               // on the point, in its square
            {x + 5, y, sea}, {x - 5, y, sea}, {x, y - 5, sea}, {x, y + 5, sea}, // just outside
            {x - 7, y - 7, sea}, {x - 7, y, sea},   // the sprite covers the city, its top-left does not
        });
    }
    spots.insert(spots.end(), {
        {0, 0, sea}, {83, 62, sea}, {300, 62, sea},       // the black band above the map
        {300, 417, sea}, {632, 457, sea}, {0, 420, sea},  // and below it
        {10, 100, sea}, {600, 400, sea}, {0, 63, sea}, {632, 416, sea},
    });
    for (bool peace : {false, true}) {
        for (bool &c : g.completed)
            c = peace;
        for (const Spot &s : spots) {
            SCOPED_TRACE(testing::Message() << "hero at " << s.x << "," << s.y << (peace ? " at peace" : ""));
            standat(s.x, s.y);
            expectlabel(s.region);
        }
    }
}

TEST_F(Worldmap, BlackBandsNameABlackLandmark)
{
    paintlandmark(3, black);
    standat(300, 10);
    expectlabel(3);
    standat(300, 440);
    expectlabel(3);
    press(inspace);
    frame(true);
    EXPECT_EQ(g.screen, cityscreen);
    EXPECT_EQ(g.currentcity, 3);
}

TEST_F(Worldmap, SameColourNamesTheFirstAndTheLaterIsNeverEntered)
{
    struct Pair {
        int first, later;
    } pairs[] = {{0, 2}, {1, 4}, {3, 4}};
    for (const Pair &p : pairs) {
        SCOPED_TRACE(testing::Message() << regionname[p.later] << " in " << regionname[p.first] << "'s colour");
        fresh();
        paintlandmark(p.later, landmarkcolour(p.first));
        int x = landmarkpoint(p.later).x, y = landmarkpoint(p.later).y;
        standat(x, y);
        expectlabel(p.first);
        frame(true);
        EXPECT_EQ(g.currentcity, p.first);

        // With the first at peace, the later one still names it and stays shut.
        fresh();
        paintlandmark(p.later, landmarkcolour(p.first));
        g.completed[p.first] = true;
        onmap(x, y);
        for (int i = 0; i < 60; i++)
            frame(true);
        expectlabel(p.first);
        EXPECT_EQ(g.screen, mapscreen);
        EXPECT_TRUE(soundlog.empty());
    }
}

TEST_F(Worldmap, HeroIsDrawnOverTheTexts)
{
    const int left = namelabel.x, top = namelabel.y;
    standat(left, top);
    const int still = cellcolour(spritewidth, 0);
    for (int y = top; y < top + spriteheight; y++)
        for (int x = left; x < left + spritewidth; x++)
            if (x != left || y != top) {   // the mask pixel shows the name under it
                EXPECT_EQ(pixel(x, y), still) << x << "," << y;
            }
    int under = pixel(left, top);
    EXPECT_TRUE(under == white || under == black);
    // The rest of the name is untouched.
    EXPECT_TRUE(textshown("Waters", left + 14 * 8, top, white, black));
}

TEST_F(Worldmap, SpaceHeldFromArrivalEntersOnThe51stFrame)
{
    onmap(83, 153);
    g.screentimer = -maplockout;   // as every arrival leaves it
    g.spacereleased = false;
    for (int f = 1; f <= 50; f++) {
        frame(true);
        ASSERT_EQ(g.screen, mapscreen) << "frame " << f;
    }
    EXPECT_EQ(g.screentimer, 0);
    EXPECT_TRUE(soundlog.empty());
    frame(true);
    EXPECT_EQ(g.screen, cityscreen);
    EXPECT_EQ(g.currentcity, 0);
}

TEST_F(Worldmap, SpaceOverPeaceOrSeaDoesNothing)
{
    struct Case {
        int x, y;
        const char *what;
    } cases[] = {
        {83, 153, "New York at peace"},
        {10, 100, "open sea"},
        {76, 146, "sprite over New York, corner on the sea"},
        {83, 10, "band above the map"},
    };
    g.completed[0] = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        onmap(c.x, c.y);
        g.spacereleased = true;
        for (int i = 0; i < 60; i++)
            frame(true);
        EXPECT_EQ(g.screen, mapscreen);
        EXPECT_EQ(g.screentimer, 60);
        EXPECT_TRUE(soundlog.empty());
    }
}

TEST_F(Worldmap, EntryPreparesTheCityAndStillShowsTheMap)
{
    // Flying right onto Tokyo with Space held: the kick takes the hero from 411 to 416.
    onmap(411, 148);
    g.herox = 30;
    g.heroy = 70;
    g.heroxvel = 3;
    g.heroyvel = -2;
    g.currentcity = 1;
    g.spacereleased = true;
    for (Jumper &j : g.jumpers)
        j = {1, 2, 3, 4, caught};
    for (Point &p : g.trail)
        p = {7, 9};
    g.trailhead = 11;
    press(inright);
    seeddealer(g.dealer, 77);
    frame(true);

    EXPECT_EQ(g.screen, cityscreen);
    EXPECT_EQ(g.currentcity, 4);
    EXPECT_EQ(g.herox, 160);
    EXPECT_EQ(g.heroy, 160);
    EXPECT_EQ(g.heroxvel, 0);
    EXPECT_EQ(g.heroyvel, 0);
    EXPECT_FALSE(g.spacereleased);
    expectspawned(4, 77);
    expectgathered();
    ASSERT_EQ(soundlog.size(), 1u);
    EXPECT_EQ(soundlog[0].sample, selectwav);
    EXPECT_EQ(soundlog[0].vol, 255);
    EXPECT_EQ(soundlog[0].pan, pan);
    EXPECT_EQ(soundlog[0].freq, pitch);
    EXPECT_EQ(soundlog[0].loop, 0);
    // The map body waits as it was.
    EXPECT_EQ(g.mapx, 416);
    EXPECT_EQ(g.mapy, 148);
    EXPECT_EQ(g.mapxvel, 5);
    EXPECT_EQ(g.mapyvel, 0);

    // The frame of entry is still the map, with the hero flying right on Tokyo.
    EXPECT_EQ(pixel(0, 0), black);
    EXPECT_EQ(pixel(10, 100), seacolour);
    expectlabel(4);
    EXPECT_EQ(pixel(417, 149), cellcolour(2 * spritewidth, 0));
}

TEST_F(Worldmap, BackFromACityTheKeptVelocityMeetsTheStoppingRule)
{
    struct Case {
        unsigned arrow; // held on the first map frame back, or 0
        int x, xvel;   // the map body after it
    } cases[] = {
        {0, 416, 0},            // stopped before it moves
        {inright, 422, 6},      // the key rules start from the kept 5
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arrow ? "right held" : "no key");
        fresh();
        onmap(411, 148);
        press(inright);
        frame(true);                  // into Tokyo at 5 to the right
        ASSERT_EQ(g.screen, cityscreen);
        releaseall();
        frame(false);
        frame(true);                  // Space again: back to the map
        ASSERT_EQ(g.screen, mapscreen);
        ASSERT_EQ(g.mapxvel, 5);
        if (c.arrow)
            press(c.arrow);
        frame(false);
        EXPECT_EQ(g.mapx, c.x);
        EXPECT_EQ(g.mapy, 148);
        EXPECT_EQ(g.mapxvel, c.xvel);
    }
}

} // namespace
