// SPDX-License-Identifier: MIT
// The frames as they reach the screen, pixel for pixel the same whichever
// way the game presents them: beside each run of the game as it presents
// now (the parts that changed, a rectangle each) runs one on today's path
// (MERAVOSS_PRESENT=old: every line of every frame), on an Xvfb of its own,
// and their whole screens are compared wherever the game stands still: the
// first caption, the map on arrival, a passage. A city with people falling,
// which moves, is judged by what may be in it. Each screen is also spoilt
// by a window mapped over the picture and taken away again: the game must
// put back what it covered, although nothing in its frame changed; and so
// it must after a change to a window and back.
#include "session.h"
#include "sweep.h"

#include <gtest/gtest.h>

#include <memory>

// After gtest, whose names the Xlib macros (None, Bool) would break.
#include <X11/Xlib.h>

namespace {

struct Desktop {
    const char *name;
    int w, h;
    int zoom, left, top;       // where the picture lands
};

const int newyork = 0;
const int peacewait = 150000;  // as the story test: the sweep brings New York to peace within it
const int red = 0xff0000;

// A game on a desktop of this size, presenting today's way or now's.
std::unique_ptr<Game> startgame(const Desktop &d, bool today)
{
    std::vector<std::string> env;
    if (today)
        env.push_back("MERAVOSS_PRESENT=old");
    auto g = std::make_unique<Game>(24, "", d.w, d.h, wholegameseed, std::vector<std::string>{}, env);
    g->x.zoom = d.zoom;
    g->x.zoomleft = d.left;
    g->x.zoomtop = d.top;
    return g;
}

int differing(const Image &a, const Image &b)
{
    if (a.w != b.w || a.h != b.h)
        return a.w * a.h + 1;
    int n = 0;
    for (size_t i = 0; i < a.px.size(); i++)
        n += a.px[i] != b.px[i];
    return n;
}

// Waits until the whole screen is pixel for pixel the given one.
bool screenbecomes(Game &g, const Image &want)
{
    return waituntil([&] { return differing(g.x.grabroot(), want) == 0; });
}

// A red window over the middle of the picture, shown until the screen shows
// it, then taken away: the part of the game's window it covered is exposed.
void spoil(Game &g, const Desktop &d)
{
    Display *dpy = static_cast<Display *>(g.x.dpy);
    XSetWindowAttributes a;
    a.override_redirect = True;
    a.background_pixel = 0xff0000;
    int w = 300 * d.zoom, h = 200 * d.zoom;
    int x = d.left + 170 * d.zoom, y = d.top + 140 * d.zoom;
    Window cover = XCreateWindow(dpy, DefaultRootWindow(dpy), x, y, w, h, 0, CopyFromParent, InputOutput,
                                 CopyFromParent, CWOverrideRedirect | CWBackPixel, &a);
    XMapRaised(dpy, cover);
    XSync(dpy, False);
    EXPECT_TRUE(waituntil([&] {
        Image s = g.x.grabroot();
        return s.at(x, y) == red && s.at(x + w - 1, y + h - 1) == red;
    })) << "the covering window never showed";
    XDestroyWindow(dpy, cover);
    XSync(dpy, False);
}

}  // namespace

class Presented : public testing::TestWithParam<Desktop> {};

// The first caption and the map on arrival (the hero at rest where it comes
// in), as the two ways show them, and again after each was spoilt.
TEST_P(Presented, CaptionAndMapAsTodaysPathAndAfterAnExpose)
{
    const Desktop &d = GetParam();
    auto today = startgame(d, true);
    auto now = startgame(d, false);
    Mapview v(24);
    for (Game *g : {today.get(), now.get()})
        ASSERT_TRUE(g->x.waitfor([](const Image &s) { return captionpage(s, "Tolvenor presents", nullptr); }))
            << g->run.out() << g->run.err();
    Image caption = today->x.grabroot();
    EXPECT_EQ(differing(now->x.grabroot(), caption), 0) << "the first caption";
    spoil(*now, d);
    EXPECT_TRUE(screenbecomes(*now, caption)) << "the first caption after an expose: "
                                              << differing(now->x.grabroot(), caption) << " pixels off";
    // To a window and back to full screen: the new screen's memory starts
    // black, and the caption, which does not change, must still be sent.
    EXPECT_TRUE(now->x.pressuntil("F11", [&](const Image &) { return differing(now->x.grabroot(), caption) > 0; }))
        << "F11 did not leave full screen";
    EXPECT_TRUE(now->x.pressuntil("F11", [&](const Image &) { return differing(now->x.grabroot(), caption) == 0; }))
        << "the first caption after going back to full screen: " << differing(now->x.grabroot(), caption)
        << " pixels off";

    int x = 0, y = 0;
    for (Game *g : {today.get(), now.get()}) {
        ASSERT_TRUE(walkintro(*g));
        // On the map, the hero at rest where it came in.
        ASSERT_TRUE(g->x.waitfor([&](const Image &s) { return mapshown(v, s) && findhero(v, s, x, y); }));
        EXPECT_EQ(x, 160);
        EXPECT_EQ(y, 160);
    }
    Image map = today->x.grabroot();
    EXPECT_TRUE(screenbecomes(*now, map)) << "the map: " << differing(now->x.grabroot(), map) << " pixels off";
    spoil(*now, d);
    EXPECT_TRUE(screenbecomes(*now, map)) << "the map after an expose: " << differing(now->x.grabroot(), map)
                                          << " pixels off";

    // New York, spoilt while its people fall: still its picture with no
    // more than people, trail and hero over it, and black around.
    Image picture = citypicture(newyork, 24);
    int mapx, mapy;
    ASSERT_TRUE(entercity(*now, v, newyork, mapx, mapy));
    spoil(*now, d);
    EXPECT_TRUE(now->x.waitfor([&](const Image &s) { return cityshown(s, picture); }))
        << "the city after an expose: " << citydiff(now->x.last, picture) << " pixels off";
    EXPECT_EQ(countnot(now->x.grabroot(), black, {{d.left, d.top, 640 * d.zoom, 480 * d.zoom}}), 0)
        << "not black around the city";

    for (Game *g : {today.get(), now.get()}) {
        g->x.hold("Escape");
        ASSERT_TRUE(g->run.waitexit());
        EXPECT_EQ(g->run.code, 0);
    }
}

// New York brought to peace, and its passage as today's path shows it,
// before and after an expose.
TEST_P(Presented, PassageAsTodaysPathAndAfterAnExpose)
{
    const Desktop &d = GetParam();
    Mapview v(24);
    Image passage[2];
    for (int way = 0; way < 2; way++) {
        SCOPED_TRACE(way == 0 ? "today's path" : "now's");
        auto g = startgame(d, way == 0);
        ASSERT_TRUE(walkintro(*g));
        int mapx, mapy;
        playtopassage(*g, v, newyork, peacewait, wholegameseed, mapx, mapy);
        ASSERT_FALSE(HasFatalFailure());
        passage[way] = g->x.grabroot();
        if (way == 1) {
            EXPECT_EQ(differing(passage[1], passage[0]), 0) << "the passage";
            spoil(*g, d);
            EXPECT_TRUE(screenbecomes(*g, passage[0]))
                << "the passage after an expose: " << differing(g->x.grabroot(), passage[0]) << " pixels off";
        }
        g->x.hold("Escape");
        ASSERT_TRUE(g->run.waitexit());
        EXPECT_EQ(g->run.code, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(On, Presented,
                         testing::Values(Desktop{"Vga", 640, 480, 1, 0, 0},
                                         Desktop{"Fullhd", 1920, 1080, 2, 320, 60}),
                         [](const testing::TestParamInfo<Desktop> &info) { return info.param.name; });
