// SPDX-License-Identifier: MIT
// The game as one value: the random deal the C library's rand() deals,
// two games from one seed and one input equal at every frame, and a
// comparison that sees a change in any part of the value.
#include "screens.h"
#include <cstdlib>
#include <functional>
#include <random>
#include <vector>

namespace {

TEST(Dealer, DealsAsTheCLibraryDeals)
{
    // 0 deals as 1 does; the top bit and the largest seeds wrap as they do there.
    const unsigned seeds[] = {0, 1, 2, 42, 1036, 127773, 2147483646u, 2147483647u, 2147483648u,
                              4294967295u, 1766000000u};
    for (unsigned seed : seeds) {
        Dealer d;
        seeddealer(d, seed);
        srand(seed);
        for (int n = 0; n < 2000; n++)
            ASSERT_EQ(deal(d), rand()) << "seed " << seed << " deal " << n;
    }
}

TEST(Dealer, NewgameDealsFromItsSeed)
{
    Game unseeded;
    EXPECT_TRUE(unseeded == newgame(1)) << "a game never seeded is dealt as rand() is before srand()";

    Game a = newgame(5), b = newgame(5), c = newgame(6);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == c);
    srand(5);
    EXPECT_EQ(deal(a.dealer), rand());
}

using Value = Screens;

// Two games from one seed, fed one input sequence through every screen,
// stay equal value for value at every frame; the frames drawn from them
// are the same too, now and then looked at.
TEST_F(Value, OneSeedOneInputOneGame)
{
    const int order[cities] = {3, 1, 4, 0, 2};
    std::mt19937 dice(4021);
    Game a = newgame(77), b = newgame(77);
    Input keys;
    Soundstarts sa, sb;
    BITMAP *other = create_bitmap(screenwidth, screenheight);
    int next = 0, visits = 0, passages = 0, compared = 0;
    for (int f = 0; f < 12000 && !a.quitrequested; f++) {
        if (dice() % 5 == 0)
            keys.held ^= inspace;
        for (unsigned arrow : {inleft, inright, inup, indown})
            if (dice() % 9 == 0)
                keys.held ^= arrow;
        if (a.screen == mapscreen && next < cities &&
            steer(a, keys, landmarkpoint(order[next]).x, landmarkpoint(order[next]).y))
            keys.held |= inspace;
        if (a.screen == cityscreen && dice() % 200 == 0)
            for (Game *g : {&a, &b})
                for (Jumper &j : g->jumpers)
                    j = {j.x, 300, 0, 0, caught};
        int before = a.screen;
        tick(a, keys, sa);
        tick(b, keys, sb);
        ASSERT_TRUE(a == b) << "frame " << f;
        ASSERT_EQ(sa.count, sb.count) << "frame " << f;
        ASSERT_TRUE(std::equal(sa.sound, sa.sound + sa.count, sb.sound)) << "frame " << f;
        visits += before == mapscreen && a.screen == cityscreen;
        if (before == cityscreen && a.screen == storyscreen) {
            passages++;
            next++;
        }
        if (f % 97 == 0) {
            drawgame(a, buffer);
            drawgame(b, other);
            for (int y = 0; y < screenheight; y += 3)
                for (int x = 0; x < screenwidth; x += 3)
                    ASSERT_EQ(getpixel(buffer, x, y), getpixel(other, x, y)) << "frame " << f;
            compared++;
        }
    }
    destroy_bitmap(other);
    EXPECT_GT(visits, 5);
    EXPECT_EQ(passages, cities);
    EXPECT_TRUE(a.quitrequested) << "the game did not reach its end";
    EXPECT_GT(compared, 20);
}

// Any one part of the value changed makes the game another.
TEST_F(Value, ComparisonSeesEveryPart)
{
    const std::vector<std::function<void(Game &)>> changes = {
        [](Game &g) { g.screen = storyscreen; },
        [](Game &g) { g.shown.screen = cityscreen; },
        [](Game &g) { g.shown.page = 3; },
        [](Game &g) { g.shown.herox++; },
        [](Game &g) { g.shown.heroyvel--; },
        [](Game &g) { g.mapx++; },
        [](Game &g) { g.mapy++; },
        [](Game &g) { g.mapxvel++; },
        [](Game &g) { g.mapyvel++; },
        [](Game &g) { g.herox++; },
        [](Game &g) { g.heroy++; },
        [](Game &g) { g.heroxvel++; },
        [](Game &g) { g.heroyvel++; },
        [](Game &g) { g.screentimer++; },
        [](Game &g) { g.captionindex++; },
        [](Game &g) { g.spacereleased = !g.spacereleased; },
        [](Game &g) { g.currentcity++; },
        [](Game &g) { g.quitrequested = true; },
        [](Game &g) { g.paused = true; },
        [](Game &g) { g.pauseheld = true; },
        [](Game &g) { g.jumpers[15].state = caught; },
        [](Game &g) { g.jumpers[3].xvel++; },
        [](Game &g) { g.trail[24].y++; },
        [](Game &g) { g.trailhead++; },
        [](Game &g) { g.completed[4] = true; },
        [](Game &g) { g.frame++; },
        [](Game &g) { g.marked[4][639] = 1; },
        [](Game &g) { g.marked[0][0] = 7; },
        [](Game &g) { deal(g.dealer); },
        [](Game &g) { g.dealer.r[30]++; },
    };
    for (size_t n = 0; n < changes.size(); n++) {
        Game a = newgame(3), b = a;
        ASSERT_TRUE(a == b);
        changes[n](b);
        EXPECT_FALSE(a == b) << "change " << n;
        EXPECT_TRUE(a != b) << "change " << n;
    }
}

// The ticker draws nothing and plays nothing: a whole city visit leaves
// the back buffer and the pictures as they were and starts no sample,
// while its sound starts list what the frame played.
TEST_F(Value, TickDrawsNothingAndPlaysNothing)
{
    clear_to_color(buffer, 0x123456);
    onmap(landmarkpoint(1).x, landmarkpoint(1).y);
    Soundstarts starts;
    int started = 0;
    in.held = inspace;
    for (int f = 0; f < 400; f++) {
        tick(g, in, starts);
        started += starts.count;
        in.held = f % 30 < 15 ? inright : inleft;
    }
    ASSERT_EQ(g.screen, cityscreen);
    EXPECT_GT(started, 5) << "landings and the select sound";
    EXPECT_TRUE(soundlog.empty());
    int changed = 0;
    for (int y = 0; y < screenheight; y++)
        for (int x = 0; x < screenwidth; x++)
            changed += getpixel(buffer, x, y) != 0x123456 || getpixel(city[1], x, y) != getpixel(city[1], 0, 0);
    EXPECT_EQ(changed, 0);
}

} // namespace
