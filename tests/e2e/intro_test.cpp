// SPDX-License-Identifier: MIT
// The intro as the player sees and hears it.
#include "session.h"

#include <gtest/gtest.h>

#include <chrono>

using Clock = std::chrono::steady_clock;

static double secondssince(Clock::time_point t)
{
    return std::chrono::duration<double>(Clock::now() - t).count();
}

TEST(Intro, FirstCaptionIsTheLibraryFontBlackOnWhite)
{
    Game g;
    bool shown = g.x.waitfor([](const Image &s) {
        return captionpage(s, "Tolvenor presents", nullptr);
    });
    EXPECT_TRUE(shown) << "text pixels off: "
                       << textdiff(g.x.last, 100, 16, "Tolvenor presents", black, white)
                       << ", page pixels not white: "
                       << countnot(g.x.last, white, {{100, 16, 17 * 8, 8}});
    ASSERT_TRUE(g.run.running()) << g.run.out() << g.run.err();
}

// With no key pressed the first caption stays up.
TEST(Intro, FirstCaptionWaitsForSpace)
{
    Game g;
    ASSERT_TRUE(g.x.waitfor([](const Image &s) { return captionpage(s, "Tolvenor presents", nullptr); }));
    auto shown = Clock::now();
    bool changed = g.x.waitfor([](const Image &s) {
        return !captionpage(s, "Tolvenor presents", nullptr);
    }, 2000);
    EXPECT_FALSE(changed) << "the caption went after " << secondssince(shown) << " s";
}

// Space walks the captions; the blank page ends by itself after 43 frames
// (1.43 s at 30 frames a second, longer on a slow machine, never shorter);
// the select sound starts when the intro hands over to the map, not before.
TEST(Intro, SpaceWalksTheCaptionsToTheMapWithTheSelectSound)
{
    Game g;
    ASSERT_TRUE(g.x.waitfor([](const Image &s) { return captionpage(s, "Tolvenor presents", nullptr); }));
    ASSERT_TRUE(g.x.pressuntil("space", [](const Image &s) { return captionpage(s, "Meravoss", nullptr); }));
    ASSERT_TRUE(g.x.pressuntil("space", [](const Image &s) { return captionpage(s, nullptr, nullptr); }));

    auto blank = Clock::now();
    ASSERT_TRUE(g.x.waitfor([](const Image &s) { return captionpage(s, "I hear", "so many people."); }))
        << "the blank page did not end by itself";
    EXPECT_GE(secondssince(blank), 1.3) << "the blank page ended too soon";

    ASSERT_TRUE(g.x.pressuntil("space", [](const Image &s) {
        return captionpage(s, "They cry out", "to be saved.");
    }));

    // The mixer has been writing silence all along.
    ASSERT_TRUE(waituntil([&] { return g.home.bytes() > 0; }))
        << "nothing captured: is the ALSA file plugin there?";
    EXPECT_FALSE(g.home.heard()) << "a sound played during the intro";
    long beforemap = g.home.bytes();

    Mapview v(g.depth);
    ASSERT_TRUE(g.x.pressuntil("space", [&](const Image &s) { return mapshown(v, s); }));
    ASSERT_TRUE(waituntil([&] { return g.home.heard(beforemap); }, 5000))
        << "no select sound at the hand-over";
    // Played once, not looping: the capture falls silent again.
    EXPECT_TRUE(g.home.fallssilent(10000)) << "the sound went on";
}

// A Space held from the first caption ends it once: the next caption stays
// until Space is let go and pressed again.
TEST(Intro, HeldSpaceEndsOneCaptionOnly)
{
    Game g;
    ASSERT_TRUE(g.x.waitfor([](const Image &s) { return captionpage(s, "Tolvenor presents", nullptr); }));
    g.x.hold("space");
    ASSERT_TRUE(g.x.waitfor([](const Image &s) { return captionpage(s, "Meravoss", nullptr); }));
    EXPECT_FALSE(g.x.waitfor([](const Image &s) { return !captionpage(s, "Meravoss", nullptr); }, 1500))
        << "a held Space ended a second caption";
    g.x.release("space");
    EXPECT_TRUE(g.x.pressuntil("space", [](const Image &s) { return captionpage(s, nullptr, nullptr); }));
}
