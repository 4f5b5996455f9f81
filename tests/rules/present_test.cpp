// SPDX-License-Identifier: MIT
// What the presentation keeps between frames: a copy of the frame last sent,
// from which the next present finds the rows that changed, and a frame sent
// whole whenever that copy cannot be trusted.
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

struct Change {
    const char *what;
    std::vector<int> rows;     // rows in which one pixel changes
    int first, last;           // the rows to send
};

const Change changes[] = {
    {"nothing: row 0 alone, so the frame still goes out", {}, 0, 0},
    {"the top row", {0}, 0, 0},
    {"the bottom row", {h - 1}, h - 1, h - 1},
    {"one row in the middle", {240}, 240, 240},
    {"two far apart: one rectangle over both", {17, 400}, 17, 400},
    {"the top and the bottom: every row", {0, h - 1}, 0, h - 1},
    {"a run of rows", {100, 101, 102, 150}, 100, 150},
};

}  // namespace

class Present : public Rules {};

// Each change, at each depth the game runs in: the rows from the first
// changed to the last, and the copy then holds the new frame.
TEST_F(Present, ChangedRowsFromTheFirstToTheLast)
{
    for (int depth : {8, 16, 24, 32})
        for (const Change &c : changes) {
            SCOPED_TRACE(std::to_string(depth) + " bits, " + c.what);
            BITMAP *was = pattern(depth);
            BITMAP *now = copyof(was);
            for (int y : c.rows)
                putpixel(now, (y * 13) % w, y, getpixel(now, (y * 13) % w, y) ^ 1);
            Rowspan r = changedrows(was, now);
            EXPECT_EQ(r.first, c.first);
            EXPECT_EQ(r.last, c.last);
            EXPECT_FALSE(r.whole);

            Shown s;
            s.frame = copyof(was);
            s.spoilt = false;
            r = rowstosend(s, now);
            EXPECT_EQ(r.first, c.first);
            EXPECT_EQ(r.last, c.last);
            EXPECT_FALSE(r.whole);
            EXPECT_FALSE(s.spoilt);
            EXPECT_EQ(differing(s.frame, now), 0) << "the copy is not the frame sent";
            destroy_bitmap(s.frame);
            destroy_bitmap(was);
            destroy_bitmap(now);
        }
}

// The change sits in the last pixel of a row: the whole row is compared,
// not only its first bytes.
TEST_F(Present, AChangeAtTheEndOfARowCounts)
{
    BITMAP *was = pattern(32);
    BITMAP *now = copyof(was);
    putpixel(now, w - 1, 333, 0x123456);
    Rowspan r = changedrows(was, now);
    EXPECT_EQ(r.first, 333);
    EXPECT_EQ(r.last, 333);
    destroy_bitmap(was);
    destroy_bitmap(now);
}

// The first frame, a frame after the copy was spoilt (an expose, a change of
// mode), and a frame of another size or depth are sent whole; the one after
// is compared with it again.
TEST_F(Present, WholeUntilTheCopyCanBeTrusted)
{
    BITMAP *first = pattern(32);
    BITMAP *second = copyof(first);
    putpixel(second, 5, 77, 0xabcdef);
    Shown s;

    Rowspan r = rowstosend(s, first);
    EXPECT_TRUE(r.whole) << "the first frame";
    EXPECT_EQ(r.first, 0);
    EXPECT_EQ(r.last, h - 1);
    ASSERT_NE(s.frame, nullptr);
    EXPECT_EQ(differing(s.frame, first), 0);

    r = rowstosend(s, second);
    EXPECT_FALSE(r.whole);
    EXPECT_EQ(r.first, 77);
    EXPECT_EQ(r.last, 77);

    s.spoilt = true;
    r = rowstosend(s, second);
    EXPECT_TRUE(r.whole) << "after the window was spoilt, though nothing changed";
    EXPECT_EQ(r.last, h - 1);
    r = rowstosend(s, second);
    EXPECT_FALSE(r.whole);
    EXPECT_EQ(r.first, 0);
    EXPECT_EQ(r.last, 0);

    BITMAP *other = pattern(16);
    r = rowstosend(s, other);
    EXPECT_TRUE(r.whole) << "a frame of another depth";
    EXPECT_EQ(bitmap_color_depth(s.frame), 16);
    EXPECT_EQ(differing(s.frame, other), 0);
    r = rowstosend(s, other);
    EXPECT_FALSE(r.whole);

    destroy_bitmap(s.frame);
    destroy_bitmap(first);
    destroy_bitmap(second);
    destroy_bitmap(other);
}

// Without a copy, or with one of another size, every row differs.
TEST_F(Present, NoCopyMeansEveryRow)
{
    BITMAP *now = pattern(32);
    BITMAP *small = create_bitmap_ex(32, w, h - 1);
    for (BITMAP *was : {static_cast<BITMAP *>(nullptr), small}) {
        Rowspan r = changedrows(was, now);
        EXPECT_TRUE(r.whole);
        EXPECT_EQ(r.first, 0);
        EXPECT_EQ(r.last, h - 1);
    }
    destroy_bitmap(now);
    destroy_bitmap(small);
}
