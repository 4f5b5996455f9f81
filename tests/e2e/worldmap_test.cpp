// SPDX-License-Identifier: MIT
// The world map and the cities, flown by the arrow keys.
#include "session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

using Clock = std::chrono::steady_clock;

// The intro leaves the hero at (160, 160) on the map, drawn from row 63,
// with the region under it named in the lower right.
TEST(Worldmap, AfterTheIntroTheHeroIsAt160And160)
{
    Game g;
    ASSERT_TRUE(walkintro(g));
    Mapview v(g.depth);
    int x = -1, y = -1;
    ASSERT_TRUE(g.x.waitfor([&](const Image &s) { return findhero(v, s, x, y) && mapshown(v, s); }));
    EXPECT_EQ(x, 160);
    EXPECT_EQ(y, 160);
    int region = v.regionat(160, 160);
    EXPECT_TRUE(g.x.waitfor([&](const Image &s) { return regionshown(s, region); }))
        << "expected " << regions[region].name;
}

// Over each city its name and "Anguished"; Space after the lockout enters
// it: the city's own picture with people falling. Space leaves it again,
// and the map hero is where it was.
class Cities : public testing::TestWithParam<int> {};

TEST_P(Cities, FlyOverEnterAndLeave)
{
    int c = GetParam();
    Game g;
    ASSERT_TRUE(walkintro(g));
    Mapview v(g.depth);
    int mapx, mapy;
    ASSERT_TRUE(flytoregion(g, v, c, mapx, mapy)) << "could not fly to " << regions[c].name;

    Image picture = citypicture(c, g.depth);
    ASSERT_TRUE(g.x.pressuntil("space", [&](const Image &s) { return cityshown(s, picture); }))
        << "not the picture of " << regions[c].name << ": " << citydiff(g.x.last, picture)
        << " pixels off";
    for (int other = 0; other < 5; other++) {
        if (other != c) {
            EXPECT_FALSE(cityshown(g.x.last, citypicture(other, g.depth))) << "city " << other;
        }
    }

    // People fall: what lies over the picture keeps changing.
    Image first = g.x.last;
    EXPECT_TRUE(g.x.waitfor([&](const Image &s) {
        return cityshown(s, picture) && citydiff(s, picture) > 0 && s.px != first.px;
    }, 5000));

    ASSERT_TRUE(g.x.pressuntil("space", [&](const Image &s) { return mapshown(v, s); }));
    int x = -1, y = -1;
    EXPECT_TRUE(findhero(v, g.x.last, x, y));
    EXPECT_EQ(x, mapx);
    EXPECT_EQ(y, mapy);
    EXPECT_TRUE(g.x.waitfor([&](const Image &s) { return regionshown(s, c); }));
}

INSTANTIATE_TEST_SUITE_P(Each, Cities, testing::Range(0, 5),
                         [](const testing::TestParamInfo<int> &info) {
                             std::string n = regions[info.param].name;
                             n.erase(std::remove(n.begin(), n.end(), ' '), n.end());
                             return n;
                         });

// Space held from the city onto the map re-enters the city only after the
// map's 50-frame lockout (1.67 s, never sooner), and then does not leave
// the city again until it is let go.
TEST(Worldmap, HeldSpaceWaitsOutTheLockout)
{
    Game g;
    ASSERT_TRUE(walkintro(g));
    Mapview v(g.depth);
    int mapx, mapy;
    ASSERT_TRUE(entercity(g, v, 2, mapx, mapy));

    ASSERT_TRUE(g.x.pressuntil("space", [&](const Image &s) { return mapshown(v, s); },
                               screenwait, true));
    auto onmap = Clock::now();
    Image london = citypicture(2, g.depth);
    ASSERT_TRUE(g.x.waitfor([&](const Image &s) { return cityshown(s, london); }));
    EXPECT_GE(std::chrono::duration<double>(Clock::now() - onmap).count(), 1.4);
    EXPECT_FALSE(g.x.waitfor([&](const Image &s) { return mapshown(v, s); }, 1500))
        << "a held Space left the city";
    g.x.release("space");
}

// At 16 bits a pixel the five region colours still differ: each landmark
// names its own city.
TEST(Worldmap, SixteenBitDesktopTellsTheCitiesApart)
{
    Game g(16);
    ASSERT_TRUE(walkintro(g));
    Mapview v(g.depth);
    for (int c = 0; c < 5; c++) {
        int x, y;
        EXPECT_TRUE(flytoregion(g, v, c, x, y)) << "could not fly to " << regions[c].name;
        EXPECT_TRUE(regionshown(g.x.last, c)) << regions[c].name;
    }
}
