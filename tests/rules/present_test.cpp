// SPDX-License-Identifier: MIT
// What the presentation keeps between frames: a copy of the frame last sent,
// from which the next present finds the areas that changed, and a frame
// sent whole whenever that copy cannot be trusted.
#include "present.h"
#include "support.h"

namespace {

const int w = 640, h = 480;

// A frame with something in every row, so that no two rows are alike and a
// row copied to the wrong place would show.
BITMAP *pattern(int depth)
{
    BITMAP *b = create_bitmap_ex(depth, w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            putpixel(b, x, y, makecol_depth(depth, x * 7 + y, y * 3, x ^ y));
    return b;
}

BITMAP *copyof(BITMAP *b)
{
    BITMAP *c = create_bitmap_ex(bitmap_color_depth(b), b->w, b->h);
    blit(b, c, 0, 0, 0, 0, b->w, b->h);
    return c;
}

int differing(BITMAP *a, BITMAP *b)
{
    int n = 0;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            n += getpixel(a, x, y) != getpixel(b, x, y);
    return n;
}

// A pixel that changes.
struct Dot {
    int x, y;
};

struct Change {
    const char *what;
    std::vector<Dot> dots;
    std::vector<Area> areas;   // what is sent
};

const Change changes[] = {
    {"nothing: the top left pixel alone, so the frame still goes out", {}, {{0, 0, 1, 1}}},
    {"one pixel", {{300, 200}}, {{300, 200, 1, 1}}},
    {"the corners of the frame: the top row, then the bottom one",
     {{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}},
     {{0, 0, w, 1}, {0, h - 1, w, 1}}},
    {"the last pixel of a row", {{w - 1, 333}}, {{w - 1, 333, 1, 1}}},
    {"an 8 x 8 sprite moved 3 rows down: one area over both places",
     {{100, 50}, {107, 53}, {100, 57}, {107, 60}},
     {{100, 50, 8, 11}}},
    {"four unchanged rows between: still one area, as wide as both",
     {{10, 100}, {20, 105}},
     {{10, 100, 11, 6}}},
    {"five unchanged rows between: two areas", {{10, 100}, {20, 106}}, {{10, 100, 1, 1}, {20, 106, 1, 1}}},
    {"people at three heights", {{5, 10}, {600, 11}, {320, 240}, {321, 243}, {44, 470}},
     {{5, 10, 596, 2}, {320, 240, 2, 4}, {44, 470, 1, 1}}},
};

bool sameareas(const std::vector<Area> &a, const std::vector<Area> &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); i++)
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].w != b[i].w || a[i].h != b[i].h)
            return false;
    return true;
}

std::string shown(const std::vector<Area> &areas)
{
    std::string s;
    for (const Area &a : areas)
        s += "(" + std::to_string(a.x) + ", " + std::to_string(a.y) + ") " + std::to_string(a.w) + "x" +
             std::to_string(a.h) + "; ";
    return s;
}

}  // namespace

class Present : public Rules {};

// Each change, at each depth the game runs in: the areas sent, and the copy
// then holds the new frame.
TEST_F(Present, ChangedAreasAtEveryDepth)
{
    for (int depth : {8, 16, 24, 32})
        for (const Change &c : changes) {
            SCOPED_TRACE(std::to_string(depth) + " bits, " + c.what);
            BITMAP *was = pattern(depth);
            BITMAP *now = copyof(was);
            for (Dot d : c.dots)
                putpixel(now, d.x, d.y, getpixel(now, d.x, d.y) ^ 1);
            Changes got = changedareas(was, now);
            EXPECT_FALSE(got.whole);
            EXPECT_TRUE(sameareas(got.areas, c.areas)) << shown(got.areas);

            Shown s;
            s.frame = copyof(was);
            s.spoilt = false;
            got = tosend(s, now);
            EXPECT_FALSE(got.whole);
            EXPECT_TRUE(sameareas(got.areas, c.areas)) << shown(got.areas);
            EXPECT_FALSE(s.spoilt);
            EXPECT_EQ(differing(s.frame, now), 0) << "the copy is not the frame sent";
            destroy_bitmap(s.frame);
            destroy_bitmap(was);
            destroy_bitmap(now);
        }
}

// Every pixel of a row changed, and the rows around it not: the row whole,
// found from both ends past the 64 bytes compared at a time.
TEST_F(Present, ARowChangedFromEndToEnd)
{
    for (int depth : {8, 16, 24, 32}) {
        SCOPED_TRACE(std::to_string(depth) + " bits");
        BITMAP *was = pattern(depth);
        BITMAP *now = copyof(was);
        for (int x = 0; x < w; x++)
            putpixel(now, x, 77, getpixel(now, x, 77) ^ 1);
        Changes got = changedareas(was, now);
        EXPECT_TRUE(sameareas(got.areas, {{0, 77, w, 1}})) << shown(got.areas);
        destroy_bitmap(was);
        destroy_bitmap(now);
    }
}

// The first frame, a frame after the copy was spoilt (an expose, a change of
// mode), and a frame of another size or depth are sent whole; the one after
// is compared with it again.
TEST_F(Present, WholeUntilTheCopyCanBeTrusted)
{
    const std::vector<Area> all = {{0, 0, w, h}};
    BITMAP *first = pattern(32);
    BITMAP *second = copyof(first);
    putpixel(second, 5, 77, 0xabcdef);
    Shown s;

    Changes c = tosend(s, first);
    EXPECT_TRUE(c.whole) << "the first frame";
    EXPECT_TRUE(sameareas(c.areas, all)) << shown(c.areas);
    ASSERT_NE(s.frame, nullptr);
    EXPECT_EQ(differing(s.frame, first), 0);

    c = tosend(s, second);
    EXPECT_FALSE(c.whole);
    EXPECT_TRUE(sameareas(c.areas, {{5, 77, 1, 1}})) << shown(c.areas);

    s.spoilt = true;
    c = tosend(s, second);
    EXPECT_TRUE(c.whole) << "after the window was spoilt, though nothing changed";
    EXPECT_TRUE(sameareas(c.areas, all)) << shown(c.areas);
    c = tosend(s, second);
    EXPECT_FALSE(c.whole);
    EXPECT_TRUE(sameareas(c.areas, {{0, 0, 1, 1}})) << shown(c.areas);

    BITMAP *other = pattern(16);
    c = tosend(s, other);
    EXPECT_TRUE(c.whole) << "a frame of another depth";
    EXPECT_EQ(bitmap_color_depth(s.frame), 16);
    EXPECT_EQ(differing(s.frame, other), 0);
    c = tosend(s, other);
    EXPECT_FALSE(c.whole);

    destroy_bitmap(s.frame);
    destroy_bitmap(first);
    destroy_bitmap(second);
    destroy_bitmap(other);
}

// Without a copy, or with one of another size, the whole frame.
TEST_F(Present, NoCopyMeansTheWholeFrame)
{
    BITMAP *now = pattern(32);
    BITMAP *small = create_bitmap_ex(32, w, h - 1);
    for (BITMAP *was : {static_cast<BITMAP *>(nullptr), small}) {
        Changes c = changedareas(was, now);
        EXPECT_TRUE(c.whole);
        EXPECT_TRUE(sameareas(c.areas, {{0, 0, w, h}})) << shown(c.areas);
    }
    destroy_bitmap(now);
    destroy_bitmap(small);
}
