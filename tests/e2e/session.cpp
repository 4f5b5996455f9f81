// SPDX-License-Identifier: MIT
// Starting the game for a test, and reading its screens back.
#include "session.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

const char *const datafiles[datafilecount] = {
    "worldmap.bmp", "city1.bmp", "city2.bmp", "city3.bmp", "city4.bmp", "city5.bmp",
    "hero.bmp", "people.bmp", "hit.wav", "wings.wav", "select.wav",
};

std::string gamebinary()
{
    return MERAVOSS_BINARY;
}

std::string gamedata()
{
    return MERAVOSS_DATA;
}

std::string datafile(const std::string &name)
{
    return gamedata() + "/" + name;
}

// The game converts its 24-bit pictures to the desktop depth; at 16 bits a
// colour keeps 5, 6 and 5 bits, which the screen read widens back.
int atdepth(int c, int depth)
{
    if (depth != 16)
        return c;
    auto widen = [](int v, int bits) {
        v >>= 8 - bits;
        return (v << (8 - bits)) | (v >> (2 * bits - 8));
    };
    return rgb(widen(c >> 16, 5), widen((c >> 8) & 255, 6), widen(c & 255, 5));
}

Game::Game(int depth, const std::string &datadir, int width, int height)
    : depth(depth), x(depth, width, height),
      run(gamebinary(), datadir.empty() ? gamedata() : datadir,
          gameenv(x.display, home.path, nopath.path))
{
}

// A failed test leaves the last screen it saw, and what the game wrote, in
// the working directory: <suite>.<test>.ppm and .log.
Game::~Game()
{
    if (!testing::Test::HasFailure())
        return;
    const testing::TestInfo *t = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(t->test_suite_name()) + "." + t->name();
    for (char &c : name)
        if (c == '/')
            c = '_';
    if (x.last.w)
        saveppm(x.last, name + ".ppm");
    std::ofstream(name + ".log") << "stdout:\n" << run.out() << "stderr:\n" << run.err();
}

// ---- the intro

bool captionpage(const Image &s, const char *first, const char *second)
{
    std::vector<Rect> text;
    const char *lines[2] = {first, second};
    for (int l = 0; l < 2; l++) {
        if (!lines[l])
            continue;
        if (!showstext(s, 100, 16 + 14 * l, lines[l], black, white))
            return false;
        text.push_back({100, 16 + 14 * l, 8 * int(std::string(lines[l]).size()), 8});
    }
    return countnot(s, white, text) == 0;
}

bool walkintro(Game &g)
{
    const char *pages[][2] = {
        {"Tolvenor presents", nullptr}, {"Meravoss", nullptr}, {nullptr, nullptr},
        {"I hear", "so many people."}, {"They cry out", "to be saved."}};
    if (!g.x.waitfor([&](const Image &s) { return captionpage(s, pages[0][0], pages[0][1]); }))
        return false;
    for (int p = 1; p < 5; p++)
        if (!g.x.pressuntil("space", [&](const Image &s) {
                return captionpage(s, pages[p][0], pages[p][1]);
            }))
            return false;
    Mapview v(g.depth);
    return g.x.pressuntil("space", [&](const Image &s) { return mapshown(v, s); });
}

// ---- the world map

const Region regions[regioncount] = {
    {"New York", 83, 90},      {"Sao Paulo", 168, 234}, {"London", 346, 78},
    {"Johannesburg", 307, 157}, {"Tokyo", 416, 85},      {"International Waters", 0, 0},
};

static const Rect nametexts = {473, 298, 640 - 473, 314 + 8 - 298};  // name and state
static const int maskpink = 0xff00ff;

Mapview::Mapview(int depth) : depth(depth)
{
    worldmap = loadbmp(datafile("worldmap.bmp"));
    for (int &p : worldmap.px)
        p = atdepth(p, depth);
    Image sheet = loadbmp(datafile("hero.bmp"));
    for (int c = 0; c < 6; c++) {
        Image &cell = herocells[c];
        cell.w = cell.h = 8;
        for (int y = 0; y < 8; y++)
            for (int x = 0; x < 8; x++) {
                int p = sheet.at(8 * (c % 3) + x, 8 * (c / 3) + y);
                cell.px.push_back(p == maskpink ? maskpink : atdepth(p, depth));
            }
    }
}

int Mapview::background(int x, int y) const
{
    if (y < maptop || y >= maptop + 354)
        return black;
    return worldmap.at(x, y - maptop);
}

int Mapview::regionat(int x, int y) const
{
    int under = background(x, y);
    int r = 0;
    while (r < opensea && worldmap.at(regions[r].landx, regions[r].landy) != under)
        r++;
    return r;
}

bool regionshown(const Image &s, int region, bool atpeace)
{
    if (!showstext(s, 473, 298, regions[region].name, white, black))
        return false;
    if (region == opensea)  // no state: the map shows there
        return !showstext(s, 476, 314, "At peace", white, black) &&
               !showstext(s, 476, 314, "Anguished", white, black);
    return showstext(s, 476, 314, atpeace ? "At peace" : "Anguished", white, black);
}

bool heroat(const Mapview &v, const Image &s, int x, int y)
{
    for (const Image &cell : v.herocells) {
        bool match = true;
        for (int cy = 0; cy < 8 && match; cy++)
            for (int cx = 0; cx < 8 && match; cx++) {
                int p = cell.at(cx, cy);
                if (p != maskpink && s.at(x + cx, y + cy) != p)
                    match = false;
            }
        if (match)
            return true;
    }
    return false;
}

// The hero is where the screen differs from the map, outside the texts: try
// each corner that puts the sprite over all of those pixels.
bool findhero(const Mapview &v, const Image &s, int &herox, int &heroy)
{
    int x0 = s.w, y0 = s.h, x1 = -1, y1 = -1;
    for (int y = 0; y < s.h; y++)
        for (int x = 0; x < s.w; x++) {
            bool intext = x >= nametexts.x && y >= nametexts.y && y < nametexts.y + nametexts.h;
            if (!intext && s.at(x, y) != v.background(x, y)) {
                x0 = std::min(x0, x), y0 = std::min(y0, y);
                x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        }
    if (x1 < 0 || x1 - x0 >= 8 || y1 - y0 >= 8)
        return false;
    for (int y = std::max(0, y1 - 7); y <= std::min(y0, heromaxy); y++)
        for (int x = std::max(0, x1 - 7); x <= std::min(x0, heromaxx); x++)
            if (heroat(v, s, x, y)) {
                herox = x, heroy = y;
                return true;
            }
    return false;
}

bool mapshown(const Mapview &v, const Image &s)
{
    int x, y;
    if (!findhero(v, s, x, y))
        return false;
    int off = 0;
    for (int sy = 0; sy < s.h; sy++)
        for (int sx = 0; sx < s.w; sx++) {
            bool intext = sx >= nametexts.x && sy >= nametexts.y && sy < nametexts.y + nametexts.h;
            bool inhero = sx >= x && sx < x + 8 && sy >= y && sy < y + 8;
            if (!intext && !inhero && s.at(sx, sy) != v.background(sx, sy))
                off++;
        }
    return off == 0;
}

// Waits until the hero has stood still for a few frames; false if it cannot be seen.
static bool heroatrest(Game &g, const Mapview &v, int &x, int &y)
{
    int lastx = -1, lasty = -1, same = 0;
    for (int tries = 0; tries < screenwait / 40; tries++) {
        Image s = g.x.grab();
        g.x.last = s;
        if (findhero(v, s, x, y)) {
            same = (x == lastx && y == lasty) ? same + 1 : 0;
            lastx = x, lasty = y;
            if (same >= 2)
                return true;
        }
        sleepms(40);
    }
    return false;
}

// One axis at a time, toward the landmark. The map hero stops in the frame
// its key is let go, and a key kicks it from rest to 5 pixels a frame, then
// 6, 7 and so on: far away the key is held until the hero is close; closer,
// until it has moved (one or two frames: 5 or 11 pixels); closer still, a
// tap shorter than a frame moves it 5 pixels or not at all. Within 4 of the
// landmark on both axes the hero is on the city's glow.
bool flytoregion(Game &g, const Mapview &v, int region, int &herox, int &heroy)
{
    const int tx = regions[region].landx, ty = regions[region].landy + maptop;
    const int far = 40, step = 11, near = 4, tapms = 20;
    auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(3 * screenwait)) {
        int x, y;
        if (!heroatrest(g, v, x, y))
            return false;
        herox = x, heroy = y;
        if (abs(tx - x) <= near && abs(ty - y) <= near)
            return v.regionat(x, y) == region &&
                   g.x.waitfor([&](const Image &s) { return regionshown(s, region); });
        bool alongx = abs(tx - x) > near;
        int d = alongx ? tx - x : ty - y;
        const char *keyname = alongx ? (d > 0 ? "Right" : "Left") : (d > 0 ? "Down" : "Up");
        g.x.hold(keyname);
        if (abs(d) <= step) {
            sleepms(tapms);
        } else {
            g.x.waitfor([&](const Image &s) {
                int nx, ny;
                if (!findhero(v, s, nx, ny))
                    return false;
                int nd = alongx ? tx - nx : ty - ny;
                return abs(d) > far ? abs(nd) <= far || (nd > 0) != (d > 0) : nd != d;
            }, 5000);
        }
        g.x.release(keyname);
    }
    return false;
}

// ---- the cities

Image citypicture(int city, int depth)
{
    Image p = loadbmp(datafile("city" + std::to_string(city + 1) + ".bmp"));
    for (int &c : p.px)
        c = atdepth(c, depth);
    return p;
}

int citydiff(const Image &s, const Image &picture)
{
    int off = 0;
    for (int y = 0; y < s.h; y++)
        if (y != markrow)
            for (int x = 0; x < s.w; x++)
                if (s.at(x, y) != picture.at(x, y))
                    off++;
    return off;
}

// Sixteen people and the hero, 8x8 each, and a trail of 25 points.
bool cityshown(const Image &s, const Image &picture)
{
    return citydiff(s, picture) <= 17 * 64 + 25 * 15;
}

// The hero moves at most 15 pixels a frame, and a look at the screen comes
// every frame or two.
bool findcityhero(const Mapview &v, const Image &s, int &x, int &y)
{
    const int near = 40;
    for (int whole = 0; whole < 2; whole++) {
        int x0 = whole ? 0 : std::max(0, x - near), x1 = whole ? heromaxx : std::min(heromaxx, x + near);
        int y0 = whole ? 0 : std::max(0, y - near), y1 = whole ? heromaxy : std::min(heromaxy, y + near);
        for (int hy = y0; hy <= y1; hy++)
            for (int hx = x0; hx <= x1; hx++)
                if (heroat(v, s, hx, hy)) {
                    x = hx, y = hy;
                    return true;
                }
    }
    return false;
}
