// SPDX-License-Identifier: MIT
// The golden run: pictures made from a formula, a bot that plays a whole
// game from a seed (the intro, the map, every city, landings and catches,
// a city left without peace and entered again, one run in which every city
// comes to peace by the catches of a sweep, every passage, the closing
// one and the end), and the hash of a frame. Written against nothing but
// the library and a plain view of the game, so that the same run can be
// played on the game of an earlier commit (oldframes.cpp, by make.sh) and
// on today's (golden_test.cpp): frames.txt holds what the earlier one drew
// and played, frame by frame.
#ifndef MERAVOSS_GOLDEN_SCRIPT_H
#define MERAVOSS_GOLDEN_SCRIPT_H

#include <allegro.h>
#include <cstdint>
#include <cstdlib>

namespace golden {

// The seeds of the runs in frames.txt. In the last run the bot sweeps
// each city wall to wall until the people it catches bring it to peace.
const unsigned seeds[] = {1, 1036, 90210, 7};
const unsigned sweepseed = 7;
const int maxframes = 20000;

// Bits of the keys the bot holds (the input record's own bits).
const unsigned left = 1, right = 2, up = 4, down = 8, space = 16;

// What the bot sees of the game.
struct View {
    int screen;               // 0 intro, 1 map, 2 city, 3 passage
    int captionindex;
    int mapx, mapy, mapxvel, mapyvel;
    int herox, heroy, heroxvel, heroyvel;
    int currentcity;
    bool completed[5];
};

// Landmark pixels on the screen, city by city, as layout.h had them at
// b00f184 (the map starts at row 63): the run stands on its own numbers.
const int landmarkx[5] = {83, 168, 346, 307, 416};
const int landmarky[5] = {90 + 63, 234 + 63, 78 + 63, 157 + 63, 85 + 63};

// A world map with a disc of each city's colour around its landmark on a
// sea of many blues, a second patch of New York's colour off its coast,
// and a city's colour inside the corner where the labels stand; cities on
// a formula of their own; sprite sheets with the mask colour in places.
inline BITMAP *picture(int w, int h, int (*colour)(int x, int y, int k), int k)
{
    BITMAP *b = create_bitmap(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            putpixel(b, x, y, colour(x, y, k));
    return b;
}

inline int citycolour(int c)
{
    static const int rgb[5][3] = {{250, 200, 10}, {20, 230, 90}, {200, 60, 230}, {230, 70, 70}, {60, 200, 230}};
    return makecol(rgb[c][0], rgb[c][1], rgb[c][2]);
}

inline int mappixel(int x, int y, int)
{
    for (int c = 0; c < 5; c++) {
        int dx = x - landmarkx[c], dy = y + 63 - landmarky[c];
        if (dx * dx + dy * dy <= 18 * 18)
            return citycolour(c);
    }
    if (x >= 20 && x < 40 && y >= 200 && y < 230)
        return citycolour(0);
    if (x >= 560 && x < 600 && y >= 240 && y < 250)
        return citycolour(3);
    return makecol((x / 3) % 64, (y / 2) % 128, 160 + (x + y) % 64);
}

inline int citypixel(int x, int y, int c)
{
    return makecol((x * 3 + c * 40) % 256, (y * 2 + c * 17) % 256, ((x ^ y) + c * 50) % 256);
}

inline int spritepixel(int x, int y, int k)
{
    if ((x % 8 + y % 8 + k) % 7 == 0)
        return makecol(255, 0, 255);
    return makecol(40 + x * 9 % 200, 60 + y * 23 % 190, 90 + k * 70 + x % 8 * 5);
}

template <class Bitmap>
void makepictures(Bitmap *&worldmap, Bitmap **city, Bitmap *&herobmp, Bitmap *&peoplebmp)
{
    worldmap = picture(640, 354, mappixel, 0);
    for (int c = 0; c < 5; c++)
        city[c] = picture(640, 480, citypixel, c);
    herobmp = picture(24, 16, spritepixel, 1);
    peoplebmp = picture(40, 8, spritepixel, 2);
}

// FNV-1a over the pixels of a 32-bit bitmap, row by row.
inline uint32_t framehash(BITMAP *b)
{
    uint32_t h = 2166136261u;
    for (int y = 0; y < b->h; y++) {
        const uint32_t *row = reinterpret_cast<const uint32_t *>(b->line[y]);
        for (int x = 0; x < b->w; x++)
            h = (h ^ row[x]) * 16777619u;
    }
    return h;
}

// Into the 9x9 square around (tx, ty), x first: the arrows to hold this
// frame go into k, and true once the hero is there. A key is held only
// while this frame's step cannot carry the hero past the square (letting
// go stops a map body at once).
inline bool steer(const View &v, int tx, int ty, unsigned &k)
{
    auto axis = [&k](int d, int vel, unsigned less, unsigned more) {
        if (std::abs(d) <= 4)
            return true;
        int dir = d > 0 ? 1 : -1;
        int along = vel * dir + 1;
        int next = along < 5 ? 5 : along > 15 ? 15 : along;
        if (std::abs(d) - next >= -4)
            k |= dir > 0 ? more : less;
        return false;
    };
    if (!axis(tx - v.mapx, v.mapxvel, left, right))
        return false;
    return axis(ty - v.mapy, v.mapyvel, up, down);
}

// The bot. keys() is asked once a frame, before the frame runs; catchall
// says to catch all sixteen people first (low, so they stay caught), which
// brings the city to peace in that frame.
class Bot {
public:
    explicit Bot(unsigned seed) : seed(seed), dice(seed * 2654435761u + 1) {}

    int caughtall = 0;        // frames the bot caught all sixteen itself

    unsigned keys(const View &v, bool &catchall)
    {
        catchall = false;
        if (v.screen != last) {
            last = v.screen;
            onscreen = 0;
            if (v.screen == 2)
                citykeys = 0, segment = 0;
        }
        unsigned k = 0;
        switch (v.screen) {
        case 0: k = intro(v); break;
        case 1: k = map(v); break;
        case 2: k = city(v, catchall); break;
        case 3: k = passage(); break;
        }
        onscreen++;
        caughtall += catchall;
        return k;
    }

private:
    unsigned seed;
    uint32_t dice;
    int last = -1, onscreen = 0;
    int visits = 0;           // city entries so far
    int peaces = 0;
    bool leftwithoutpeace = false, heldintopeace = false, triedatpeace = false;
    int atpeaceframes = 0;
    int sweepphase = 0, taps = 0;
    bool goingright = true;
    unsigned citykeys = 0;
    int segment = 0;

    int roll(int n)
    {
        dice = dice * 1103515245u + 12345u;
        return int((dice >> 16) % unsigned(n));
    }

    // The order of the cities: a different one for each seed.
    int target(const View &v) const
    {
        static const int orders[3][5] = {{2, 0, 4, 1, 3}, {0, 1, 3, 2, 4}, {4, 3, 2, 1, 0}};
        const int *order = orders[seed % 3];
        for (int i = 0; i < 5; i++)
            if (!v.completed[order[i]])
                return order[i];
        return order[0];
    }

    // Caption 0 waits a while; then Space goes down and up every few frames.
    // Odd seeds let the blank page run out by itself.
    unsigned intro(const View &v)
    {
        if (onscreen < 10)
            return 0;
        if (seed % 2 && v.captionindex == 2)
            return 0;
        return (onscreen / 3) % 2 ? space : 0;
    }

    unsigned map(const View &v)
    {
        unsigned k = 0;
        // The first time, a wander: up into the black above the map, then about.
        if (visits == 0 && onscreen < 70) {
            if (onscreen < 20)
                return up;
            if (onscreen % 10 == 0)
                citykeys = unsigned(roll(16));
            return citykeys;
        }
        // Once a city is at peace, Space held over it does nothing.
        bool anyatpeace = false;
        for (bool c : v.completed)
            anyatpeace = anyatpeace || c;
        if (anyatpeace && !triedatpeace) {
            int c = 0;
            while (!v.completed[c])
                c++;
            if (steer(v, landmarkx[c], landmarky[c], k)) {
                if (++atpeaceframes > 12)
                    triedatpeace = true;
                return space;
            }
            return k;
        }
        int c = target(v);
        if (steer(v, landmarkx[c], landmarky[c], k))
            k |= space;
        return k;
    }

    unsigned city(const View &v, bool &catchall)
    {
        if (onscreen == 0)
            visits++;
        if (seed == sweepseed)
            return sweep(v, catchall);
        // The arrows a while at a time, now and then none (the hero coasts to rest).
        if (segment-- <= 0) {
            segment = 5 + roll(25);
            citykeys = roll(4) == 0 ? 0 : unsigned(roll(16));
        }
        unsigned k = citykeys;
        if (!leftwithoutpeace && visits == 1) {
            // The first visit is left by Space, people still falling.
            if (onscreen >= 140 && onscreen < 143)
                return k;
            if (onscreen >= 143) {
                leftwithoutpeace = true;
                return k | space;
            }
            return k;
        }
        if (onscreen == 100 + int(v.currentcity) * 7) {
            catchall = true;
            peaces++;
            // One peace comes in a frame with Space pressed, latched.
            if (peaces == 2) {
                heldintopeace = true;
                return k | space;
            }
        }
        return k;
    }

    // Down to the street, up a few taps of 15 rows each, then wall to wall
    // at full speed; should the people not come to peace in 80 s, they are
    // caught all at once.
    unsigned sweep(const View &v, bool &catchall)
    {
        if (onscreen == 0) {
            sweepphase = 0;
            taps = 0;
            goingright = true;
        }
        if (onscreen >= 2400) {
            catchall = onscreen == 2400;
            return 0;
        }
        if (sweepphase == 0) {
            if (v.heroy < 457)
                return down;
            sweepphase = 1;
        }
        if (sweepphase == 1) {
            if (v.heroyvel != 0)
                return 0;
            if (taps < 2 + v.currentcity % 3) {
                taps++;
                return up;
            }
            sweepphase = 2;
        }
        if (goingright && v.herox >= 632)
            goingright = false;
        else if (!goingright && v.herox <= 0)
            goingright = true;
        return goingright ? right : left;
    }

    // Space up and down every few frames; the one held into peace stays
    // down a while first.
    unsigned passage()
    {
        if (heldintopeace && onscreen < 10)
            return space;
        if (onscreen >= 10)
            heldintopeace = false;
        return onscreen % 12 >= 8 ? space : 0;
    }
};

} // namespace golden

#endif
