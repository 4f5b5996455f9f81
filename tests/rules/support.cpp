// SPDX-License-Identifier: MIT
#include "support.h"
#include <cerrno>
#include <cstdlib>

std::vector<Soundstart> soundlog;

// The linker sends calls of play_sample to this name, which must stay unmangled, hence extern "C".
// Nothing is played; the call is only logged.
extern "C" int __wrap_play_sample(const SAMPLE *spl, int vol, int pan, int freq, int loop)
{
    soundlog.push_back({spl, vol, pan, freq, loop});
    return 0;
}

int soundcount(const SAMPLE *s)
{
    int n = 0;
    for (const Soundstart &e : soundlog)
        n += e.sample == s;
    return n;
}

const int seacolour = 0x102040;

int cellcolour(int cellx, int celly)
{
    // The arguments are pixel offsets in the sheet, not cell numbers: (8, 16) gives 0x400000 +
    // 0x800 + 0x100 + 0x11 = 0x400911.
    return 0x400000 + (cellx << 8) + (celly << 4) + 0x11;
}

int landmarkcolour(int region)
{
    static const int colours[cities] = {0xe0a020, 0x20e060, 0xc040e0, 0xe04040, 0x40c0e0};
    return colours[region];
}

// One solid colour per cell, with the cell's top-left pixel in the mask
// colour so that a test can see it is skipped.
static BITMAP *sheet(int columns, int rows)
{
    BITMAP *b = create_bitmap(columns * spritewidth, rows * spriteheight);
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < columns; c++) {
            rectfill(b, c * spritewidth, r * spriteheight, c * spritewidth + 7, r * spriteheight + 7,
                     cellcolour(c * spritewidth, r * spriteheight));
            // Must follow rectfill, which would paint over it.
            putpixel(b, c * spritewidth, r * spriteheight, bitmap_mask_color(b));
        }
    return b;
}

// The stand-in map: open sea with a 9x9 square of each city's colour
// centred on its landmark.
static BITMAP *standinmap()
{
    BITMAP *b = create_bitmap(mapwidth, mapheight);
    clear_to_color(b, seacolour);
    for (int r = 0; r < cities; r++)
        rectfill(b, landmarks[r].x - 4, landmarks[r].y - 4, landmarks[r].x + 4, landmarks[r].y + 4,
                 landmarkcolour(r));
    return b;
}

static void startallegro()
{
    // SetUp comes here for every test, but the library, buffer and samples are made once and kept
    // for the whole process.
    static bool started = false;
    if (started)
        return;
    ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
    // Before the first create_bitmap, which takes its depth from this; the tests compare 32-bit
    // colours.
    set_color_depth(32);
    buffer = create_bitmap(screenwidth, screenheight);
    // The samples' content does not matter: soundcount tells them apart by pointer alone.
    hit = create_sample(16, 0, 22050, 16);
    wings = create_sample(16, 0, 22050, 16);
    selectwav = create_sample(16, 0, 22050, 16);
    started = true;
}

void Rules::SetUp()
{
    startallegro();
    // Holds the bitmaps of the test before, to be freed here; all null in the first test. The
    // slots are map, hero, people, then one per city.
    static BITMAP *made[cities + 3];
    for (BITMAP *&b : made)
        if (b)
            destroy_bitmap(b);
    made[0] = worldmap = standinmap();
    makeregions(worldmap);
    made[1] = herobmp = sheet(herocolumns, herorows);
    made[2] = peoplebmp = sheet(peoplecells, 1);
    for (int c = 0; c < cities; c++) {
        made[3 + c] = city[c] = create_bitmap(screenwidth, screenheight);
        clear_to_color(city[c], 0x303030 + c);
    }
    clear_to_color(buffer, 0);
    ticks = 0;
    g = newgame(testseed);
    releaseall();
    soundlog.clear();
}

// The key array too, for the tests of the keyboard's reading.
void Rules::TearDown()
{
    releaseall();
    for (int k = 0; k < KEY_MAX; k++)
        key[k] = 0;
    key_shifts = 0;
}

void Rules::runframe()
{
    // The tick only collects its sounds; playstarts then starts them, and the drawing shows the
    // state after the tick.
    Soundstarts starts;
    tick(g, in, starts);
    playstarts(starts);
    drawgame(g, buffer);
}

void Rules::frames(int n)
{
    for (int i = 0; i < n; i++)
        runframe();
}

BITMAP *Rules::markedcity(int c) const
{
    // One bitmap for all calls: the caller must not destroy it, and the next call overwrites it.
    static BITMAP *picture = create_bitmap(screenwidth, screenheight);
    blit(city[c], picture, 0, 0, 0, 0, screenwidth, screenheight);
    drawmarks(g, c, g.frame + 1, picture);
    return picture;
}

bool textshown(const char *text, int x, int y, int fg, int bg)
{
    int w = text_length(font, text), h = text_height(font);
    BITMAP *want = create_bitmap(w, h);
    textout_ex(want, font, text, 0, 0, fg, bg);
    bool same = true;
    for (int j = 0; j < h && same; j++)
        for (int i = 0; i < w && same; i++)
            if (x + i < buffer->w)
                same = getpixel(want, i, j) == getpixel(buffer, x + i, y + j);
    destroy_bitmap(want);
    return same;
}
