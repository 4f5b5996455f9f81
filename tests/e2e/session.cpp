// SPDX-License-Identifier: MIT
// Starting the game for a test, and reading its screens back.
#include "session.h"
#include "desktop.h"
#include "sweep.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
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

static std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

static std::vector<std::string> seedargs(long seed)
{
    if (seed < 0)
        return {};
    return {"--seed", std::to_string(seed)};
}

// openbox on x, framing windows (a test failure if it never does).
static std::unique_ptr<Program> startopenbox(Xserver &x, const std::string &home)
{
    auto wm = std::make_unique<Program>("/usr/bin/openbox", "/", gameenv(x.display, home, home));
    EXPECT_TRUE(wmframes(x)) << "openbox did not start: " << wm->err();
    return wm;
}

Game::Game(int depth, const std::string &datadir, int width, int height, long seed,
           const std::vector<std::string> &args, const std::vector<std::string> &env, bool openbox)
    : depth(depth), x(depth, width, height), wm(openbox ? startopenbox(x, nopath.path) : nullptr),
      run(gamebinary(), datadir.empty() ? gamedata() : datadir,
          joined(gameenv(x.display, home.path, nopath.path), env), joined(seedargs(seed), args))
{
}

std::string gamelines(const std::string &stream)
{
    std::string kept;
    size_t at = 0;
    while (at < stream.size()) {
        size_t end = stream.find('\n', at);
        end = end == std::string::npos ? stream.size() : end + 1;
        if (stream.compare(at, 9, "ALSA lib ") != 0)
            kept += stream.substr(at, end - at);
        at = end;
    }
    return kept;
}

Ended nodisplayrun(const std::vector<std::string> &args, const std::vector<std::string> &extraenv,
                   const std::string &cwd, int timeoutms)
{
    Tempdir home, nopath;
    Program p(gamebinary(), cwd.empty() ? gamedata() : cwd, joined(gameenv("", home.path, nopath.path), extraenv),
              args);
    EXPECT_TRUE(p.waitexit(timeoutms)) << "still running after " << timeoutms << " ms";
    EXPECT_TRUE(p.exited) << "ended by signal " << p.signal;
    Ended e;
    e.code = p.code;
    e.out = p.out();
    e.err = p.err();
    return e;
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
//
// On a loaded machine the screen is seen late, and a held key may carry the
// hero far past the landmark before it is let go: once a held key has, the
// rest of the flight is made of taps. A tap the game did not see (the hero
// still where it was) is made again a little longer, up to two frames.
bool flytoregion(Game &g, const Mapview &v, int region, int &herox, int &heroy)
{
    const int tx = regions[region].landx, ty = regions[region].landy + maptop;
    const int far = 40, step = 11, near = 4, tapms = 20, longesttap = 80;
    bool tapsonly = false;
    int tap = 0;            // the last tap's length, 0 after a held key
    int held = 0;           // the last held key's distance to go, 0 after a tap
    bool heldalongx = false;
    auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(3 * screenwait)) {
        int x, y;
        if (!heroatrest(g, v, x, y))
            return false;
        bool tapmissed = tap && x == herox && y == heroy;
        herox = x, heroy = y;
        int after = heldalongx ? tx - x : ty - y;
        if (held && (after > 0) != (held > 0) && abs(after) > near)
            tapsonly = true;
        if (abs(tx - x) <= near && abs(ty - y) <= near)
            return v.regionat(x, y) == region &&
                   g.x.waitfor([&](const Image &s) { return regionshown(s, region); });
        bool alongx = abs(tx - x) > near;
        int d = alongx ? tx - x : ty - y;
        const char *keyname = alongx ? (d > 0 ? "Right" : "Left") : (d > 0 ? "Down" : "Up");
        g.x.hold(keyname);
        if (abs(d) <= step || tapsonly) {
            tap = tapmissed ? std::min(2 * tap, longesttap) : tapms;
            held = 0;
            sleepms(tap);
        } else {
            tap = 0;
            held = d;
            heldalongx = alongx;
            g.x.waitfor([&](const Image &s) {
                int nx, ny;
                if (!findhero(v, s, nx, ny))
                    return false;
                int nd = alongx ? tx - nx : ty - ny;
                return abs(d) > far ? abs(nd) <= far || (nd > 0) != (d > 0) : nd != d;
            }, screenwait);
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
bool entercity(Game &g, const Mapview &v, int city, int &mapx, int &mapy)
{
    if (!flytoregion(g, v, city, mapx, mapy))
        return false;
    Image picture = citypicture(city, g.depth);
    return g.x.pressuntil("space", [&](const Image &s) { return cityshown(s, picture); });
}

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

// The roofs of the five cities, as the city designs give them.
const Roof roofs[5][10] = {
    {{38, 127}, {161, 40}, {231, 252}, {257, 85}, {293, 4},
     {340, 84}, {381, 123}, {437, 323}, {486, 80}, {614, 114}},
    {{107, 195}, {186, 197}, {198, 18}, {240, 18}, {361, 150},
     {399, 148}, {480, 198}, {517, 196}, {556, 276}, {595, 275}},
    {{117, 38}, {145, 38}, {200, 157}, {299, 159}, {347, 15},
     {463, 222}, {556, 222}, {525, 50}, {607, 221}, {138, 158}},
    {{50, 64}, {111, 63}, {142, 19}, {219, 16}, {263, 7},
     {365, 6}, {363, 76}, {453, 75}, {544, 139}, {593, 28}},
    {{50, 127}, {101, 127}, {196, 36}, {234, 36}, {327, 165},
     {390, 165}, {416, 101}, {477, 103}, {535, 193}, {612, 194}},
};

bool dealtshown(const Image &s, int c, long seed, int depth)
{
    // The game deals as the C library's rand does.
    srand(unsigned(seed));
    int top[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};  // pose of each roof's topmost
    for (int i = 0; i < 16; i++) {
        int roof = rand() % 10;
        top[roof] = rand() % 4;
    }
    Image sheet = loadbmp(datafile("people.bmp"));
    // They all fall together: the same rows below their roofs (none in the
    // first three frames, then 1, 2, 3, 4, 6 by the eighth).
    for (int fallen : {0, 1, 2, 3, 4, 6}) {
        bool all = true;
        for (int r = 0; r < 10 && all; r++) {
            if (top[r] < 0)
                continue;
            for (int y = 0; y < 8 && all; y++)
                for (int x = 0; x < 8 && all; x++) {
                    int p = sheet.at(8 * top[r] + x, y);
                    if (p != maskpink &&
                        s.at(roofs[c][r].x + x, roofs[c][r].y + fallen + y) != atdepth(p, depth))
                        all = false;
                }
        }
        if (all)
            return true;
    }
    return false;
}

using Clock = std::chrono::steady_clock;

static long long msince(Clock::time_point t)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count();
}

bool sweeptopeace(Game &g, const Mapview &v, int city, int timeoutms, int &x, int &y)
{
    const Image picture = citypicture(city, g.depth);
    Sweeper bot(heromaxx, heromaxy, sweeprows[city][0]);
    Keys held;
    auto set = [&](const char *keyname, bool &was, bool now) {
        if (now && !was)
            g.x.hold(keyname);
        else if (!now && was)
            g.x.release(keyname);
        was = now;
    };
    const int tapms = 20;   // shorter than a frame: seen once or not at all
    auto start = Clock::now();
    x = 160, y = 160;
    long long row = 0;
    for (;;) {
        sleepms(pollstep);
        g.x.last = g.x.grab();
        if (!cityshown(g.x.last, picture) || msince(start) > timeoutms)
            break;
        if (msince(start) / rowms > row) {
            row = msince(start) / rowms;
            bot.restart(sweeprows[city][row % 2]);
        }
        if (!findcityhero(v, g.x.last, x, y))
            continue;
        Keys k = bot.decide(x, y);
        set("Left", held.left, k.left);
        set("Right", held.right, k.right);
        set("Down", held.down, k.down);
        if (k.up) {
            g.x.hold("Up");
            sleepms(tapms);
            g.x.release("Up");
        }
    }
    set("Left", held.left, false);
    set("Right", held.right, false);
    set("Down", held.down, false);
    return !cityshown(g.x.last, picture);
}

// ---- the passages

struct Passage {
    const char *text[4];   // by row; null for an empty row
};
static const Passage passages[6] = {
    {{"And so did I bring peace", nullptr, "to the souls of that tragic city."}},
    {{"The last of them died in my arms.",
         "\"Thank you\", she said \"for bringing me hope at the moment of my",
         "death.\""}},   // broken where it would run past the right edge
    {{"When I found I had the power to bring death", "I thought the world was cruel.",
         "But it is precisely the cruelty of the world,",
         "that allows my curse to function as a gift."}},
    {{"Only one was unhappy;", "he did not need my gift.", "I let him drop to the pavement,",
         "my hopes returned."}},
    {{"I have never seen an angel fall from heaven,",
         "only from these skyscrapers and tenements.", "What do we know that they don't?"}},
    {{"When it was all over I thought to myself,",
         "I wondered what it must be like to commit suicide.",
         "What must it be like to commit suicide?"}},
};

bool passageshown(const Image &s, int passage)
{
    // Rows 16, 30, 44, 58; New York leaves the second empty.
    const Passage &p = passages[passage];
    std::vector<Rect> text;
    for (int l = 0; l < 4; l++) {
        const char *line = p.text[l];
        if (!line)
            continue;
        int top = 16 + 14 * l;
        Image t = textimage(line, white, black);
        for (int ty = 0; ty < t.h; ty++)
            for (int tx = 0; tx < t.w && 100 + tx < s.w; tx++)
                if (s.at(100 + tx, top + ty) != t.at(tx, ty))
                    return false;
        text.push_back({100, top, t.w, t.h});
    }
    return countnot(s, black, text) == 0;
}

void playtopassage(Game &g, const Mapview &v, int c, int timeoutms, long seed, int &mapx,
                   int &mapy)
{
    ASSERT_TRUE(entercity(g, v, c, mapx, mapy));
    if (seed >= 0) {
        EXPECT_TRUE(dealtshown(g.x.last, c, seed, g.depth))
            << "the people are not where the seed deals them";
    }
    auto start = Clock::now();
    int x, y;
    ASSERT_TRUE(sweeptopeace(g, v, c, timeoutms, x, y))
        << regions[c].name << " not at peace after " << timeoutms / 1000
        << " s; the hero last seen at (" << x << ", " << y << ")";
    std::cout << regions[c].name << " at peace after " << msince(start) << " ms" << std::endl;
    ASSERT_TRUE(g.x.waitfor([&](const Image &s) { return passageshown(s, c); }))
        << "out of the city, but not on its passage";
    // The passage stays: it is drawn again every frame until a key.
    sleepms(200);
    g.x.last = g.x.grab();
    ASSERT_TRUE(passageshown(g.x.last, c)) << "the passage went away by itself";
}
