// SPDX-License-Identifier: MIT
// The whole game in one run of the real binary, in a chosen game and
// recorded: the intro, then every city flown onto by the arrow keys,
// entered, brought to peace by the planned sweep, its passage read pixel for
// pixel, and Space back to the map with the city at peace; after the fifth,
// the closing passage, and Space ends the run with status 0. Then the
// recording, played by the real binary with no key pressed, shows every
// passage in the same order, the same closing passage pixel for pixel, and
// ends with the same status.
#include "session.h"
#include "sweep.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>

// The planner's sweep brings a city to peace in 10 to 20 s on average; its
// slowest of 500 city visits took 172 s (planpeace cities 1 100 30 180).
const int peacewait = 240000;

static long long secondssince(std::chrono::steady_clock::time_point t)
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - t)
        .count();
}

TEST(Wholegame, EveryCityAtPeaceThenTheClosingPassageAndSpaceEndsItThenItsReplayDoesTheSame)
{
    Tempdir dir;
    const std::string recording = dir.path + "/whole.replay";
    auto begun = std::chrono::steady_clock::now();
    Image closing;
    {
        Game g(24, "", 640, 480, wholegameseed, {"--record", recording});
        Mapview v(g.depth);
        ASSERT_TRUE(walkintro(g));
        for (int k = 0; k < 5; k++) {
            const int c = cityorder[k];
            SCOPED_TRACE(regions[c].name);
            int mapx, mapy;
            playtopassage(g, v, c, peacewait, k == 0 ? wholegameseed : -1, mapx, mapy);
            ASSERT_FALSE(HasFatalFailure());

            if (k < 4) {
                // Back on the map where the hero entered, the city at peace.
                ASSERT_TRUE(g.x.pressuntil("space", [&](const Image &s) { return mapshown(v, s); }));
                int hx = -1, hy = -1;
                EXPECT_TRUE(findhero(v, g.x.last, hx, hy));
                EXPECT_EQ(hx, mapx);
                EXPECT_EQ(hy, mapy);
                ASSERT_TRUE(g.x.waitfor([&](const Image &s) { return regionshown(s, c, true); }))
                    << "not shown at peace";
            }
        }

        ASSERT_TRUE(g.x.pressuntil("space", [](const Image &s) { return passageshown(s, closingpassage); }))
            << "no closing passage after the fifth";
        // It waits for Space to be let go and pressed anew.
        sleepms(200);
        g.x.last = g.x.grab();
        ASSERT_TRUE(passageshown(g.x.last, closingpassage)) << "the closing passage went away by itself";
        closing = g.x.last;
        ASSERT_TRUE(g.run.running());
        ASSERT_TRUE(g.x.pressuntil("space", [&](const Image &) { return !g.run.running(); }))
            << "Space on the closing passage did not end the run";
        EXPECT_TRUE(g.run.exited);
        EXPECT_EQ(g.run.signal, 0);
        EXPECT_EQ(g.run.code, 0);
        EXPECT_EQ(gamelines(g.run.err()), "");
    }
    long long played = secondssince(begun);
    std::cout << "the whole game took " << played << " s" << std::endl;

    // The replay runs at the game's own pace: about as long again.
    begun = std::chrono::steady_clock::now();
    Game r(24, "", 640, 480, -1, {"--replay", recording});
    std::vector<int> seen;
    const int replaywait = int(2 * played * 1000) + screenwait;
    ASSERT_TRUE(r.x.waitfor([&](const Image &s) {
        for (int p = 0; p <= closingpassage; p++)
            if (passageshown(s, p) && (seen.empty() || seen.back() != p))
                seen.push_back(p);
        return !seen.empty() && seen.back() == closingpassage;
    }, replaywait)) << "the replay did not reach the closing passage";
    std::vector<int> want(cityorder, cityorder + 5);
    want.push_back(closingpassage);
    EXPECT_EQ(seen, want) << "the passages came in another order";
    EXPECT_EQ(r.x.last.px, closing.px) << "the closing passage is not the recorded one";
    ASSERT_TRUE(r.run.waitexit(exitwait)) << "the replay did not end where the game did";
    EXPECT_TRUE(r.run.exited);
    EXPECT_EQ(r.run.signal, 0);
    EXPECT_EQ(r.run.code, 0);
    std::cout << "its replay took " << secondssince(begun) << " s" << std::endl;
}
