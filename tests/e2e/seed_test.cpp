// SPDX-License-Identifier: MIT
// Which game is dealt: by default the clock's second, as it always was (the
// calendar clock stood still by the preload library fixedtime, so the test
// knows it), and with --seed the chosen one, whatever the clock says. The
// people of New York on entry tell which.
#include "session.h"

#include <gtest/gtest.h>

namespace {

const int newyork = 0;
const long clockseconds = 1036, chosen = 39;

std::vector<std::string> stoppedclock()
{
    return {std::string("LD_PRELOAD=") + FIXEDTIME_LIBRARY, "FIXEDTIME=" + std::to_string(clockseconds)};
}

struct Deal {
    const char *what;
    long seed;          // --seed, or -1 for none
    long dealt, notdealt;
};

TEST(Seed, TheClockDealsUnlessASeedIsGiven)
{
    const Deal deals[] = {
        {"no seed: the clock's second", -1, clockseconds, chosen},
        {"a seed: that game", chosen, chosen, clockseconds},
    };
    for (const Deal &d : deals) {
        SCOPED_TRACE(d.what);
        Game g(24, "", 640, 480, d.seed, {}, stoppedclock());
        Mapview v(g.depth);
        ASSERT_TRUE(walkintro(g));
        int mapx, mapy;
        ASSERT_TRUE(entercity(g, v, newyork, mapx, mapy));
        EXPECT_TRUE(dealtshown(g.x.last, newyork, d.dealt, g.depth));
        EXPECT_FALSE(dealtshown(g.x.last, newyork, d.notdealt, g.depth));
    }
}

} // namespace
