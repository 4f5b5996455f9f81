// SPDX-License-Identifier: MIT
// New York brought to peace by the arrow keys in a chosen game, its passage
// shown and kept, and Escape on it ending the run. (Space on a passage,
// back to the map, is part of the whole game: wholegame_test.cpp.)
#include "session.h"
#include "sweep.h"

#include <gtest/gtest.h>

const int newyork = 0;
// The planner's sweep brings New York to peace in 12 s on average, within
// 45 s in each of 100 visits (planpeace cities 1 100 30 180).
const int peacewait = 150000;

TEST(Story, NewYorkAtPeaceShowsItsPassageUntilEscapeEndsTheRun)
{
    Game g(24, "", 640, 480, wholegameseed);
    Mapview v(g.depth);
    ASSERT_TRUE(walkintro(g));
    int mapx, mapy;
    playtopassage(g, v, newyork, peacewait, wholegameseed, mapx, mapy);
    ASSERT_FALSE(HasFatalFailure());
    saveppm(g.x.last, "story-newyork.ppm");

    g.x.hold("Escape");
    ASSERT_TRUE(g.run.waitexit()) << "still running with Escape held";
    EXPECT_TRUE(g.run.exited);
    EXPECT_EQ(g.run.signal, 0);
    EXPECT_EQ(g.run.code, 0);
}
