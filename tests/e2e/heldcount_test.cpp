// SPDX-License-Identifier: MIT
// The count of the held as the player sees it: off as a first run starts,
// so a city shows as it always did; H in a city shows "Held N of 16" in
// the top right corner; H again hides it; and the choice is the next run's.
#include "session.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// The count as it shows now, or -1 when the corner shows none.
int countshown(const Image &s)
{
    for (int n = 0; n <= 16; n++) {
        std::string text = "Held " + std::to_string(n) + " of 16";
        if (showstext(s, 632 - 8 * int(text.size()), 8, text, white, black))
            return n;
    }
    return -1;
}

// Anything but the city picture, the hero and the people in the count's corner.
bool cornerclear(const Image &s, const Image &city)
{
    int differ = 0;
    for (int y = 8; y < 16; y++)
        for (int x = 632 - 8 * 13; x < 632; x++)
            differ += s.at(x, y) != city.at(x, y);
    // A caught person rising off the top may pass through it.
    return differ < 2 * 64;
}

void tap(Xserver &x, const char *k)
{
    x.hold(k);
    sleepms(4 * keyup);
    x.release(k);
    sleepms(keyup);
}

std::string slurp(const std::string &path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Heldcount, OffAtFirstShownByHHiddenByHAgainAndRemembered)
{
    Tempdir config;
    const int c = 1;
    Image city = citypicture(c, 24);
    {
        Game g(24, "", 640, 480, 5, {}, {"XDG_CONFIG_HOME=" + config.path});
        ASSERT_TRUE(walkintro(g)) << g.run.err();
        Mapview v(g.depth);
        int mapx, mapy;
        ASSERT_TRUE(entercity(g, v, c, mapx, mapy));
        // Off: for a second of play the corner shows the city, never a count.
        EXPECT_FALSE(g.x.waitfor([](const Image &s) { return countshown(s) >= 0; }, 1000));
        EXPECT_TRUE(cornerclear(g.x.last, city));

        tap(g.x, "h");
        ASSERT_TRUE(g.x.waitfor([](const Image &s) { return countshown(s) >= 0; }))
            << "H showed no count";

        tap(g.x, "h");
        ASSERT_TRUE(g.x.waitfor([&](const Image &s) { return countshown(s) < 0 && cornerclear(s, city); }))
            << "H again left the count on";
        tap(g.x, "h");
        ASSERT_TRUE(g.x.waitfor([](const Image &s) { return countshown(s) >= 0; }));
        g.x.hold("Escape");
        ASSERT_TRUE(g.run.waitexit());
        EXPECT_EQ(g.run.code, 0);
    }
    EXPECT_NE(slurp(config.path + "/meravoss/settings").find("held-count = on\n"), std::string::npos);

    // The next run remembers: the count is there as soon as a city is.
    Game g(24, "", 640, 480, 5, {}, {"XDG_CONFIG_HOME=" + config.path});
    ASSERT_TRUE(walkintro(g)) << g.run.err();
    Mapview v(g.depth);
    int mapx, mapy;
    ASSERT_TRUE(entercity(g, v, c, mapx, mapy));
    EXPECT_TRUE(g.x.waitfor([](const Image &s) { return countshown(s) >= 0; }));
    g.x.hold("Escape");
    ASSERT_TRUE(g.run.waitexit());
}

} // namespace
