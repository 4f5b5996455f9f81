// SPDX-License-Identifier: MIT
// A city brought to peace by the arrow keys, its passage, and the way on
// from there: Space back to the map, or Escape out of the game.
#include "session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>

using Clock = std::chrono::steady_clock;

const int newyork = 0;
// Sweeping brings New York to peace in 10 to 20 s as a rule, within 2 min
// nearly always (the people fall at random).
const int peacewait = 150000;
const int sweeprow = 430;           // low: people caught there count as caught for long
const int tapms = 20;               // shorter than a frame: seen once or not at all

struct Passageline {
    int y;
    const char *text;
};
// The row between the two lines stays empty.
static const Passageline newyorkpassage[] = {
    {16, "And so did I bring peace"}, {44, "to the souls of that tragic city."}};

// The passage, white on black at x 100, and nothing else on the screen.
static bool passageshown(const Image &s)
{
    std::vector<Rect> text;
    for (const Passageline &l : newyorkpassage) {
        if (!showstext(s, 100, l.y, l.text, white, black))
            return false;
        text.push_back({100, l.y, 8 * int(std::string(l.text).size()), 8});
    }
    return countnot(s, black, text) == 0;
}

static long long msince(Clock::time_point t)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count();
}

// From the map onto New York, and in with Space: the city hero at (160, 160).
static bool enternewyork(Game &g, const Mapview &v, int &mapx, int &mapy)
{
    if (!flytoregion(g, v, newyork, mapx, mapy))
        return false;
    Image picture = citypicture(newyork, g.depth);
    if (!g.x.pressuntil("space", [&](const Image &s) { return cityshown(s, picture); }))
        return false;
    int x = 160, y = 160;
    return findcityhero(v, g.x.last, x, y) && x == 160 && y == 160;
}

// Flies the city hero down to the low rows, then from wall to wall at full
// speed, until the screen is no longer the city (true) or timeoutms have
// passed. The hero
// coasts when its keys are let go, so the walls are read off the screen:
// it is turned the moment it stands at one. Space is never touched.
static bool bringpeace(Game &g, const Mapview &v, int timeoutms, int &x, int &y, int &turns)
{
    auto start = Clock::now();
    x = 160, y = 160, turns = 0;
    const char *held = nullptr;
    auto holdonly = [&](const char *keyname) {
        if (held)
            g.x.release(held);
        held = keyname;
        if (held)
            g.x.hold(held);
    };
    // One look at the screen: false once the city has gone or time is up.
    Image picture = citypicture(newyork, g.depth);
    bool seen = false;
    auto look = [&]() {
        sleepms(pollstep);
        g.x.last = g.x.grab();
        if (!cityshown(g.x.last, picture) || msince(start) > timeoutms)
            return false;
        seen = findcityhero(v, g.x.last, x, y);
        return true;
    };

    // Down to the low rows; let go at once, and it coasts on to the bottom.
    holdonly("Down");
    while (look() && !(seen && y >= sweeprow)) {
    }
    holdonly(nullptr);
    // At the bottom, or at rest above it (unmoved for a few frames); from
    // the bottom a tap of Up kicks it 5 up and it coasts 15 more.
    const int restms = 150;
    int lasty = y;
    auto moved = Clock::now();
    while (look() && !(seen && y == heromaxy) && msince(moved) < restms)
        if (seen && y != lasty)
            lasty = y, moved = Clock::now();
    while (look() && seen && y == heromaxy) {
        g.x.hold("Up");
        sleepms(tapms);
        g.x.release("Up");
        for (int looks = 0; looks < 5 && look() && seen && y == heromaxy; looks++) {
        }
    }

    // Wall to wall, turning the moment it stands at one.
    bool right = true;
    holdonly("Right");
    while (look())
        if (seen && x == (right ? heromaxx : 0)) {
            right = !right;
            turns++;
            holdonly(right ? "Right" : "Left");
        }
    holdonly(nullptr);
    return !cityshown(g.x.last, picture);
}

// Reaches the passage: enter New York and catch all sixteen people at once.
static void reachpassage(Game &g, const Mapview &v, int &mapx, int &mapy)
{
    ASSERT_TRUE(walkintro(g));
    ASSERT_TRUE(enternewyork(g, v, mapx, mapy)) << "not in New York with the hero at (160, 160)";
    auto start = Clock::now();
    int x, y, turns;
    ASSERT_TRUE(bringpeace(g, v, peacewait, x, y, turns))
        << "New York not at peace after " << peacewait / 1000 << " s and " << turns
        << " turns at the walls; the hero last seen at (" << x << ", " << y << ")";
    std::cout << "New York at peace after " << msince(start) << " ms and " << turns << " turns"
              << std::endl;
    ASSERT_TRUE(g.x.waitfor(passageshown)) << "out of the city, but not on its passage";
    // The passage stays: it is drawn again every frame until Space.
    sleepms(200);
    g.x.last = g.x.grab();
    ASSERT_TRUE(passageshown(g.x.last)) << "the passage went away by itself";
}

// Every test starts on the passage, the map hero's place before entering
// the city in mapx, mapy.
class Story : public testing::Test {
protected:
    Game g;
    Mapview v{g.depth};
    int mapx = -1, mapy = -1;
    void SetUp() override { reachpassage(g, v, mapx, mapy); }
};

static void escapeends(Game &g)
{
    g.x.hold("Escape");
    ASSERT_TRUE(g.run.waitexit()) << "still running with Escape held";
    EXPECT_TRUE(g.run.exited);
    EXPECT_EQ(g.run.signal, 0);
    EXPECT_EQ(g.run.code, 0);
}

TEST_F(Story, NewYorkAtPeaceShowsItsPassageThenSpaceGoesBackToTheMap)
{
    saveppm(g.x.last, "story-newyork.ppm");

    // Space takes it to the map, the hero where it entered the city, and
    // the city at peace.
    ASSERT_TRUE(g.x.pressuntil("space", [&](const Image &s) { return mapshown(v, s); }));
    int x = -1, y = -1;
    EXPECT_TRUE(findhero(v, g.x.last, x, y));
    EXPECT_EQ(x, mapx);
    EXPECT_EQ(y, mapy);
    EXPECT_TRUE(g.x.waitfor([&](const Image &s) { return regionshown(s, newyork, true); }))
        << "New York not shown at peace";
    escapeends(g);
}

TEST_F(Story, EscapeOnThePassageEndsTheRunWithStatusZero)
{
    escapeends(g);
}
