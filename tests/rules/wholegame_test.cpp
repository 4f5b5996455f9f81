// SPDX-License-Identifier: MIT
// The whole game without a display: from the first caption to the end, flown
// by the arrow keys, and a long run of random keys through every screen,
// with the screen graph and the state's invariants checked after every frame.
#include "screens.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

// The screen changes a frame may make; the rest stay on their screen.
bool allowed(int from, int to)
{
    static const bool graph[4][4] = {
        //  intro  map    city   story
        {true, true, false, false},   // intro
        {false, true, true, false},   // map
        {false, true, true, true},    // city
        {false, true, false, true},   // story
    };
    return from >= 0 && from < 4 && to >= 0 && to < 4 && graph[from][to];
}

bool allatpeace(const Game &g)
{
    for (bool c : g.completed)
        if (!c)
            return false;
    return true;
}

// What one run has seen so far, to check that nothing goes back.
struct Watch {
    bool leftintro = false;
    int captionindex = 0;
    bool completed[cities] = {};
};

testing::AssertionResult flightsound(const char *body, int x, int y, int xvel, int yvel)
{
    if (lengthsq(xvel, yvel) > maxvel * maxvel || x < 0 || x > maxx || y < 0 || y > maxy)
        return testing::AssertionFailure() << body << " at " << x << "," << y << " flying " << xvel << "," << yvel;
    return testing::AssertionSuccess();
}

testing::AssertionResult stateholds(const Game &g, Watch &w)
{
    if (g.screen < 0 || g.screen > 3)
        return testing::AssertionFailure() << "g.screen " << g.screen;
    if (g.screen == intro && w.leftintro)
        return testing::AssertionFailure() << "back to the intro";
    w.leftintro = w.leftintro || g.screen != intro;
    if (g.captionindex < w.captionindex || g.captionindex > 4)
        return testing::AssertionFailure() << "caption " << w.captionindex << " then " << g.captionindex;
    w.captionindex = g.captionindex;
    for (int c = 0; c < cities; c++) {
        if (w.completed[c] && !g.completed[c])
            return testing::AssertionFailure() << "city " << c << " no longer at peace";
        w.completed[c] = g.completed[c];
    }
    if (g.screen == cityscreen && (g.currentcity < 0 || g.currentcity > 4))
        return testing::AssertionFailure() << "in city " << g.currentcity;
    if (g.screen == mapscreen && allatpeace(g))
        return testing::AssertionFailure() << "on the map with every city at peace: the end can no longer come";
    if (g.currentcity == cities && !(g.screen == storyscreen && allatpeace(g)))
        return testing::AssertionFailure() << "closing passage in g.screen " << g.screen;
    if (g.currentcity < 0 || g.currentcity > cities)
        return testing::AssertionFailure() << "currentcity " << g.currentcity;
    testing::AssertionResult mapbody = flightsound("map hero", g.mapx, g.mapy, g.mapxvel, g.mapyvel);
    if (!mapbody)
        return mapbody;
    return flightsound("city hero", g.herox, g.heroy, g.heroxvel, g.heroyvel);
}

using Wholegame = Screens;

TEST_F(Wholegame, FromTheFirstCaptionToTheEnd)
{
    const int order[cities] = {2, 0, 4, 1, 3};
    int next = 0;
    bool leftoncewithoutpeace = false;
    std::vector<int> passagesshown;
    bool space = false;
    Watch w;
    int f = 0;
    while (!g.quitrequested) {
        ASSERT_LT(f++, 20000) << "stuck in g.screen " << g.screen;
        switch (g.screen) {
        case intro:
        case storyscreen:
            space = !space;
            break;
        case mapscreen:
            // Space held once there: the lockout decides when it enters.
            space = steer(g, in, landmarkpoint(order[next]).x, landmarkpoint(order[next]).y);
            break;
        case cityscreen:
            releaseall();
            if (!leftoncewithoutpeace) {
                // The first visit is left by Space, people still falling.
                space = g.spacereleased;
                leftoncewithoutpeace = space;
            } else if (g.spacereleased) {
                // Peace comes in a frame with a latched Space: the passage still shows.
                catchall();
                space = true;
            } else {
                space = false;
            }
            break;
        }
        hold(inspace, space);
        int before = g.screen, shown = g.currentcity;
        runframe();
        ASSERT_TRUE(allowed(before, g.screen)) << before << " to " << g.screen << " in frame " << f;
        ASSERT_TRUE(stateholds(g, w)) << "frame " << f;
        if (before == mapscreen && g.screen == cityscreen) {
            ASSERT_EQ(g.currentcity, order[next]);
        }
        if (before == cityscreen && g.screen == storyscreen)
            next++;
        if (before == storyscreen && (passagesshown.empty() || passagesshown.back() != shown))
            passagesshown.push_back(shown);
    }
    std::vector<int> want(order, order + cities);
    want.push_back(cities);
    EXPECT_EQ(passagesshown, want);
    EXPECT_TRUE(allatpeace(g));
    EXPECT_TRUE(leftoncewithoutpeace);
    EXPECT_EQ(g.screen, storyscreen);
}

TEST_F(Wholegame, SoakOfRandomKeys)
{
    // About 80 us a frame, but 400 us under AddressSanitizer, whose
    // memmove serves every blit: the run is kept to some 15 s in either build.
#ifdef __SANITIZE_ADDRESS__
    const int soakframes = 40000;
#else
    const int soakframes = 200000;
#endif
    std::mt19937 dice(20240611);
    auto chance = [&](int in) { return dice() % in == 0; };
    const unsigned arrows[4] = {inleft, inright, inup, indown};

    Watch w;
    int endings = 0, passages = 0, cityvisits = 0;
    int steering = -1;   // the city the map hero is being flown to, or -1
    auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < soakframes; f++) {
        // Space changes often, but seldom enough in a city to give the people a chance.
        if (chance(g.screen == cityscreen ? 40 : 4))
            in.held ^= inspace;
        for (unsigned a : arrows)
            if (chance(12))
                in.held ^= a;
        if (g.screen == mapscreen) {
            // Now and then the hero is flown to a city by hand, Space held once there.
            if (steering < 0 && chance(300))
                steering = dice() % cities;
            if (steering >= 0 && steer(g, in, landmarkpoint(steering).x, landmarkpoint(steering).y)) {
                hold(inspace, 1);
                if (g.completed[steering] || chance(100))
                    steering = -1;
            }
        }
        if (g.screen == cityscreen && chance(150))
            catchall();

        int before = g.screen;
        runframe();
        ASSERT_TRUE(allowed(before, g.screen)) << before << " to " << g.screen << " in frame " << f;
        ASSERT_TRUE(stateholds(g, w)) << "frame " << f;
        cityvisits += before == mapscreen && g.screen == cityscreen;
        passages += before == cityscreen && g.screen == storyscreen;

        // A game that ended is followed by a fresh one, as a new run would be.
        if (g.quitrequested) {
            endings++;
            fresh();
            w = Watch();
            steering = -1;
        }
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("soak: %d frames in %.1f s, %d games to their end, %d city visits, %d passages\n",
                soakframes, seconds, endings, cityvisits, passages);
    EXPECT_GT(cityvisits, 20);
    EXPECT_GT(passages, 5);
    EXPECT_GT(endings, 0);
}

} // namespace
