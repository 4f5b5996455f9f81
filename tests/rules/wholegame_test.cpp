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

bool allatpeace()
{
    for (bool c : completed)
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

testing::AssertionResult stateholds(const Mainvars &m, Watch &w)
{
    if (gamestate < 0 || gamestate > 3)
        return testing::AssertionFailure() << "gamestate " << gamestate;
    if (gamestate == intro && w.leftintro)
        return testing::AssertionFailure() << "back to the intro";
    w.leftintro = w.leftintro || gamestate != intro;
    if (m.captionindex < w.captionindex || m.captionindex > 4)
        return testing::AssertionFailure() << "caption " << w.captionindex << " then " << m.captionindex;
    w.captionindex = m.captionindex;
    for (int c = 0; c < cities; c++) {
        if (w.completed[c] && !completed[c])
            return testing::AssertionFailure() << "city " << c << " no longer at peace";
        w.completed[c] = completed[c];
    }
    if (gamestate == cityscreen && (m.currentcity < 0 || m.currentcity > 4))
        return testing::AssertionFailure() << "in city " << m.currentcity;
    if (gamestate == mapscreen && allatpeace())
        return testing::AssertionFailure() << "on the map with every city at peace: the end can no longer come";
    if (m.currentcity == cities && !(gamestate == storyscreen && allatpeace()))
        return testing::AssertionFailure() << "closing passage in gamestate " << gamestate;
    if (m.currentcity < 0 || m.currentcity > cities)
        return testing::AssertionFailure() << "currentcity " << m.currentcity;
    testing::AssertionResult mapbody = flightsound("map hero", m.mapx, m.mapy, m.mapxvel, m.mapyvel);
    if (!mapbody)
        return mapbody;
    return flightsound("city hero", m.herox, m.heroy, m.heroxvel, m.heroyvel);
}

// The arrow keys that bring the map hero into the 9x9 square around
// (tx, ty), x first, then y. Letting go stops a map body at once, so a key
// is held only while this frame's step cannot carry the hero past the square.
bool steer(const Mainvars &m, int tx, int ty)
{
    auto axis = [](int d, int v, int lesskey, int morekey) {
        key[lesskey] = key[morekey] = 0;
        if (std::abs(d) <= 4)
            return true;
        int dir = d > 0 ? 1 : -1;
        int next = std::max(5, std::min(maxvel, v * dir + 1));
        if (std::abs(d) - next >= -4)
            key[dir > 0 ? morekey : lesskey] = 1;
        return false;
    };
    if (!axis(tx - m.mapx, m.mapxvel, KEY_LEFT, KEY_RIGHT))
        return false;
    return axis(ty - m.mapy, m.mapyvel, KEY_UP, KEY_DOWN);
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
    while (!m.quitrequested) {
        ASSERT_LT(f++, 20000) << "stuck in gamestate " << gamestate;
        switch (gamestate) {
        case intro:
        case storyscreen:
            space = !space;
            break;
        case mapscreen:
            // Space held once there: the lockout decides when it enters.
            space = steer(m, landmarkpoint(order[next]).x, landmarkpoint(order[next]).y);
            break;
        case cityscreen:
            releaseall();
            if (!leftoncewithoutpeace) {
                // The first visit is left by Space, people still falling.
                space = m.spacereleased;
                leftoncewithoutpeace = space;
            } else if (m.spacereleased) {
                // Peace comes in a frame with a latched Space: the passage still shows.
                catchall();
                space = true;
            } else {
                space = false;
            }
            break;
        }
        key[KEY_SPACE] = space;
        int before = gamestate, shown = m.currentcity;
        runframe(m);
        ASSERT_TRUE(allowed(before, gamestate)) << before << " to " << gamestate << " in frame " << f;
        ASSERT_TRUE(stateholds(m, w)) << "frame " << f;
        if (before == mapscreen && gamestate == cityscreen) {
            ASSERT_EQ(m.currentcity, order[next]);
        }
        if (before == cityscreen && gamestate == storyscreen)
            next++;
        if (before == storyscreen && (passagesshown.empty() || passagesshown.back() != shown))
            passagesshown.push_back(shown);
    }
    std::vector<int> want(order, order + cities);
    want.push_back(cities);
    EXPECT_EQ(passagesshown, want);
    EXPECT_TRUE(allatpeace());
    EXPECT_TRUE(leftoncewithoutpeace);
    EXPECT_EQ(gamestate, storyscreen);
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
    const int arrows[4] = {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN};

    Watch w;
    int endings = 0, passages = 0, cityvisits = 0;
    int steering = -1;   // the city the map hero is being flown to, or -1
    auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < soakframes; f++) {
        // Space changes often, but seldom enough in a city to give the people a chance.
        if (chance(gamestate == cityscreen ? 40 : 4))
            key[KEY_SPACE] = !key[KEY_SPACE];
        for (int a : arrows)
            if (chance(12))
                key[a] = !key[a];
        if (gamestate == mapscreen) {
            // Now and then the hero is flown to a city by hand, Space held once there.
            if (steering < 0 && chance(300))
                steering = dice() % cities;
            if (steering >= 0 && steer(m, landmarkpoint(steering).x, landmarkpoint(steering).y)) {
                key[KEY_SPACE] = 1;
                if (completed[steering] || chance(100))
                    steering = -1;
            }
        }
        if (gamestate == cityscreen && chance(150))
            catchall();

        int before = gamestate;
        runframe(m);
        ASSERT_TRUE(allowed(before, gamestate)) << before << " to " << gamestate << " in frame " << f;
        ASSERT_TRUE(stateholds(m, w)) << "frame " << f;
        cityvisits += before == mapscreen && gamestate == cityscreen;
        passages += before == cityscreen && gamestate == storyscreen;

        // A game that ended is followed by a fresh one, as a new run would be.
        if (m.quitrequested) {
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
