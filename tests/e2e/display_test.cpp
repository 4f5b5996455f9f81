// SPDX-License-Identifier: MIT
// The game on desktops of other sizes: the picture enlarged by a whole
// number, centred, black around it; and the desktop's request to close it,
// full screen and in a window, under a window manager.
#include "desktop.h"
#include "session.h"

#include <gtest/gtest.h>

#include <fstream>

// After gtest, whose names the Xlib macros (None, Bool) would break.
#include <X11/Xlib.h>

struct Desktop {
    const char *name;
    int w, h;
    int zoom, left, top;       // where the picture lands
};

class Scaled : public testing::TestWithParam<Desktop> {};

// Black everywhere on the screen but the enlarged picture.
static int outsidenotblack(const Image &root, const Desktop &d)
{
    return countnot(root, black, {{d.left, d.top, 640 * d.zoom, 480 * d.zoom}});
}

// The first caption, the map and a city, each pixel for pixel as zoom x zoom
// blocks (the zoomed grab has no colour for a block that is not one colour).
TEST_P(Scaled, CaptionMapAndCityFillTheScreen)
{
    const Desktop &d = GetParam();
    Game g(24, "", d.w, d.h);
    g.x.zoom = d.zoom;
    g.x.zoomleft = d.left;
    g.x.zoomtop = d.top;
    ASSERT_TRUE(g.x.waitfor([](const Image &s) { return captionpage(s, "Tolvenor presents", nullptr); }))
        << g.run.out() << g.run.err();
    Image root = g.x.grabroot();
    ASSERT_EQ(root.w, d.w);
    EXPECT_EQ(outsidenotblack(root, d), 0);
    EXPECT_EQ(root.at(d.left, d.top), white) << "the page's corner";
    EXPECT_EQ(root.at(d.left + 640 * d.zoom - 1, d.top + 480 * d.zoom - 1), white);

    ASSERT_TRUE(walkintro(g));
    Mapview v(g.depth);
    int x, y;
    ASSERT_TRUE(flytoregion(g, v, 0, x, y));
    EXPECT_TRUE(mapshown(v, g.x.last));
    Image newyork = citypicture(0, g.depth);
    ASSERT_TRUE(g.x.pressuntil("space", [&](const Image &s) { return cityshown(s, newyork); }));
    EXPECT_EQ(outsidenotblack(g.x.grabroot(), d), 0);

    g.x.hold("Escape");
    ASSERT_TRUE(g.run.waitexit());
    EXPECT_EQ(g.run.code, 0);
}

INSTANTIATE_TEST_SUITE_P(On, Scaled,
                         testing::Values(Desktop{"Fullhd", 1920, 1080, 2, 320, 60},
                                         Desktop{"Sxga", 1280, 1024, 2, 0, 32},
                                         Desktop{"Vga", 640, 480, 1, 0, 0}),
                         [](const testing::TestParamInfo<Desktop> &info) { return info.param.name; });

// ---- the close request under a window manager

struct Closecase {
    const char *name;
    bool windowed;             // full screen refused by the player's configuration
    bool altf4;                // Alt+F4 pressed; else the close request sent as a pager does
};

class Closerequest : public testing::TestWithParam<Closecase> {};

TEST_P(Closerequest, EndsTheGameWithStatusZero)
{
    const Closecase &c = GetParam();
    Xserver x(24, 1920, 1080);
    Tempdir nopath;
    Program wm("/usr/bin/openbox", "/", gameenv(x.display, nopath.path, nopath.path));
    ASSERT_TRUE(wmframes(x)) << "openbox did not start: " << wm.err();

    Soundhome home;
    if (c.windowed)   // a driver this X server does not have: every full-screen mode is refused
        std::ofstream(home.path + "/.allegrorc") << "[graphics]\ngfx_card = DGA2\n";
    Program game(gamebinary(), gamedata(), gameenv(x.display, home.path, nopath.path));

    Window win = 0;
    Rect at = {320, 60, 1280, 960};
    if (c.windowed) {
        ASSERT_TRUE(waituntil([&] { return findwindow(x, win, at); })) << game.out() << game.err();
        EXPECT_EQ(at.w, 1280) << "the largest window that fits";
        EXPECT_EQ(at.h, 960);
    }
    x.zoom = 2;
    x.zoomleft = at.x;
    x.zoomtop = at.y;
    ASSERT_TRUE(x.waitfor([](const Image &s) { return captionpage(s, "Tolvenor presents", nullptr); }))
        << game.out() << game.err();

    // The window on show, the full-screen one too, carries the game's title
    // and its class.
    Rect shown;
    ASSERT_TRUE(findwindow(x, win, shown)) << "no window on show is named Meravoss";
    EXPECT_EQ(x.windowclass(win), "Meravoss");

    if (c.altf4) {
        x.hold("Alt_L");
        x.hold("F4");
    } else {
        ASSERT_TRUE(c.windowed) << "a full-screen game has no window for the manager to close";
        askwmtoclose(x, win);
    }
    ASSERT_TRUE(game.waitexit()) << "still running after the close request";
    if (c.altf4) {
        x.release("F4");
        x.release("Alt_L");
    }
    EXPECT_EQ(game.signal, 0);
    EXPECT_TRUE(game.exited);
    EXPECT_EQ(game.code, 0);
    EXPECT_EQ(game.out(), "");
}

INSTANTIATE_TEST_SUITE_P(Openbox, Closerequest,
                         testing::Values(Closecase{"FullscreenAltF4", false, true},
                                         Closecase{"WindowAltF4", true, true},
                                         Closecase{"WindowCloseRequest", true, false}),
                         [](const testing::TestParamInfo<Closecase> &info) { return info.param.name; });
