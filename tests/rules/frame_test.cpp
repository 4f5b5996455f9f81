// SPDX-License-Identifier: MIT
// The frame around the screens: the space-key latch, the wait for the timer,
// the clear to black, and the game as it stands at start-up.
#include "support.h"
#include <chrono>
#include <thread>

using Frame = Rules;

TEST_F(Frame, SpaceLatchTable)
{
    struct Case {
        bool spacedown, latch, uselatch;
        bool fires, latchafter;
    } cases[] = {
        // Latched screens (intro, city, story): a held Space acts once.
        {true, true, true, true, true},
        {true, false, true, false, false},
        {false, true, true, false, true},
        {false, false, true, false, true},
        // The world map fires whatever the latch holds.
        {true, true, false, true, true},
        {true, false, false, true, false},
        {false, false, false, false, true},
    };
    for (const Case &c : cases) {
        hold(inspace, c.spacedown);
        g.spacereleased = c.latch;
        EXPECT_EQ(spacepress(g, in, c.uselatch), c.fires)
            << "space " << c.spacedown << " latch " << c.latch << " uselatch " << c.uselatch;
        // The screen clears the latch when its action fires; spacepress only sets it on Space up.
        EXPECT_EQ(g.spacereleased, c.latchafter);
    }
}

TEST_F(Frame, SurplusTicksAreDropped)
{
    ticks = 7;   // a slow frame: seven periods went by
    waitfortick();
    EXPECT_EQ(ticks, 0);

    // The next frame waits for a new tick rather than running at once.
    std::thread timer([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        ticker();
    });
    auto start = std::chrono::steady_clock::now();
    waitfortick();
    auto waited = std::chrono::steady_clock::now() - start;
    timer.join();
    EXPECT_GE(waited, std::chrono::milliseconds(50));
    EXPECT_EQ(ticks, 0);
}

TEST_F(Frame, EveryFrameStartsFromBlack)
{
    g.screen = storyscreen;
    g.currentcity = 0;
    clear_to_color(buffer, makecol(255, 0, 0));
    frames(1);
    EXPECT_EQ(pixel(0, 0), makecol(0, 0, 0));
    EXPECT_EQ(pixel(639, 479), makecol(0, 0, 0));
}

TEST_F(Frame, FreshStart)
{
    Game fresh = newgame(testseed);
    EXPECT_EQ(fresh.screen, intro);
    EXPECT_EQ(fresh.captionindex, 0);
    EXPECT_EQ(fresh.screentimer, 0);
    EXPECT_TRUE(fresh.spacereleased);
    EXPECT_FALSE(fresh.quitrequested);
    EXPECT_EQ(fresh.mapx, 30);
    EXPECT_EQ(fresh.mapy, 30);
    EXPECT_EQ(fresh.herox, 30);
    EXPECT_EQ(fresh.heroy, 30);
    for (bool c : fresh.completed)
        EXPECT_FALSE(c);
}

TEST(Lengthsq, SquaresAndSums)
{
    EXPECT_EQ(lengthsq(0, 0), 0);
    EXPECT_EQ(lengthsq(12, 9), 225);
    EXPECT_EQ(lengthsq(-7, 4), 65);
    EXPECT_EQ(lengthsq(15, -1), 226);
}
