// SPDX-License-Identifier: MIT
// The world at night: a dark sea with a faint grid of meridians, the
// continents in dim greens and browns with scattered town lights, an icy
// south, and the five cities as bright patches, each in its own colour.
// Those five colours are the map's landmarks: nothing else on the map may
// share one, even once the picture is cut to 15 bits a pixel.
#include <cstdlib>

#include "gendata.h"

// The coasts, clockwise from the north-west corner of each land.
static const int northamerica[] = {
    14, 30, 60, 18, 110, 22, 140, 34, 128, 50, 108, 58, 102, 72, 94, 84, 92, 98,
    82, 110, 84, 124, 72, 128, 64, 138, 78, 150, 92, 158, 102, 168, 96, 174, 80, 166,
    58, 152, 40, 134, 26, 108, 18, 82, 8, 58};
static const int greenland[] = {150, 10, 190, 8, 204, 20, 184, 44, 164, 42, 150, 26};
static const int iceland[] = {270, 38, 284, 36, 288, 44, 274, 48};
static const int southamerica[] = {
    104, 176, 130, 172, 160, 184, 190, 200, 198, 214, 184, 228, 178, 240, 164, 262,
    148, 290, 134, 318, 126, 322, 124, 296, 118, 262, 104, 228, 96, 200};
static const int britain[] = {334, 56, 346, 52, 352, 62, 358, 78, 354, 90, 338, 94,
                              330, 86, 336, 74, 332, 66};
static const int ireland[] = {318, 70, 328, 66, 330, 80, 318, 84};
static const int eurasia[] = {
    364, 92, 362, 78, 372, 62, 366, 48, 382, 30, 404, 22, 440, 18, 476, 20, 496, 30,
    484, 40, 460, 44, 440, 54, 420, 60, 404, 70, 400, 84, 406, 100, 398, 114, 400, 128,
    392, 150, 386, 128, 378, 112, 372, 100};
static const int japan[] = {414, 64, 420, 66, 424, 80, 424, 96, 418, 104, 410, 100,
                            412, 88, 408, 76};
static const int africa[] = {
    290, 98, 320, 94, 346, 98, 356, 110, 352, 126, 340, 140, 330, 160, 318, 176,
    304, 180, 294, 166, 292, 142, 280, 124, 278, 108};
static const int madagascar[] = {350, 150, 356, 148, 354, 166, 348, 166};
static const int indonesia[] = {404, 150, 432, 146, 446, 152, 430, 158, 410, 158};
static const int australia[] = {
    436, 176, 458, 168, 476, 172, 492, 182, 500, 200, 494, 218, 476, 226, 458, 222,
    442, 214, 432, 196};
static const int newzealand[] = {512, 214, 518, 216, 520, 230, 512, 232};
static const int antarctica[] = {
    0, 330, 60, 322, 120, 328, 200, 318, 280, 326, 360, 320, 440, 328, 520, 320,
    600, 326, 640, 322, 640, 354, 0, 354};

struct Land {
    const int *coast;
    int corners;
};

#define LAND(a) {a, (int)(sizeof a / sizeof a[0] / 2)}
static const Land lands[] = {
    LAND(northamerica), LAND(greenland), LAND(iceland), LAND(southamerica),
    LAND(britain), LAND(ireland), LAND(eurasia), LAND(japan), LAND(africa),
    LAND(madagascar), LAND(indonesia), LAND(australia), LAND(newzealand)};

// Small islands of the open ocean: centre and radius.
static const int islands[][3] = {{560, 110, 2}, {590, 124, 1}, {600, 128, 2},
                                 {540, 170, 1}, {620, 180, 1}, {250, 60, 1},
                                 {230, 250, 1}, {470, 120, 1}};

// Meridians and parallels every so many pixels.
const int gridstep = 40;

// Smooth noise 0 to 255 over cells of the given size, for the lie of the land.
static int landnoise(int x, int y, int size)
{
    int cx = x / size, cy = y / size, fx = x % size, fy = y % size;
    auto corner = [](int i, int j) {
        unsigned seed = 0x9e3779b9u ^ (i * 73856093u) ^ (j * 19349663u);
        nextrandom(seed);
        return randomto(seed, 256);
    };
    int top = corner(cx, cy) * (size - fx) + corner(cx + 1, cy) * fx;
    int bottom = corner(cx, cy + 1) * (size - fx) + corner(cx + 1, cy + 1) * fx;
    return (top * (size - fy) + bottom * fy) / (size * size);
}

// A city's lights: a round core with streets running out of it, all in the
// city's own colour, inside a soft halo.
static void citypatch(Picture &p, const Point &m, unsigned colour)
{
    glow(p, m.x, m.y, 16, colour, 90);
    disc(p, m.x, m.y, 6, colour);
    const int streets[][2] = {{9, 0}, {-9, 1}, {1, 9}, {-1, -8}, {6, 6}, {-6, 6}, {7, -6}};
    for (const auto &s : streets)
        line(p, m.x, m.y, m.x + s[0], m.y + s[1], colour);
}

// The same pixel at 15 bits: five bits of each channel.
static unsigned cut15(unsigned c)
{
    return ((red(c) >> 3) << 10) | ((green(c) >> 3) << 5) | (blue(c) >> 3);
}

Picture drawworldmap()
{
    Picture p = newpicture(mapwidth, mapheight, seadeep);
    verticalgradient(p, 0, mapheight - 1, seadeep, mix(seadeep, seashallow, 1, 2));

    // Which pixels are land, before any colour goes on.
    Picture land = newpicture(mapwidth, mapheight, 0);
    for (const Land &l : lands)
        polygon(land, l.coast, l.corners, 1);
    polygon(land, antarctica, sizeof antarctica / sizeof antarctica[0] / 2, 2);
    for (const auto &i : islands)
        disc(land, i[0], i[1], i[2], 1);

    // Sea: the meridian grid, dotted, and shallows along every coast.
    const int shallows = 3;
    for (int y = 0; y < mapheight; y++)
        for (int x = 0; x < mapwidth; x++) {
            if (get(land, x, y))
                continue;
            bool ongrid = (x % gridstep == 0 && y % 3 == 0) || (y % gridstep == 0 && x % 3 == 0);
            bool calm = x >= calmleft && y >= calmtop && y <= calmbottom;
            if (ongrid && !calm)
                put(p, x, y, seagrid);
            for (int dy = -shallows; dy <= shallows; dy++)
                for (int dx = -shallows; dx <= shallows; dx++)
                    if (get(land, x + dx, y + dy) && dx * dx + dy * dy <= shallows * shallows)
                        put(p, x, y, seashallow);
        }

    // Land: greens in the lowlands, dry browns on the heights, a lit coast.
    for (int y = 0; y < mapheight; y++)
        for (int x = 0; x < mapwidth; x++) {
            int kind = get(land, x, y);
            if (!kind)
                continue;
            int lie = landnoise(x, y, 24) * 3 / 4 + landnoise(x, y, 7) / 4;
            unsigned c = lie < 110 ? landlow : lie < 160 ? landhigh : landdry;
            if (kind == 2)
                c = mix(ice, landhigh, landnoise(x, y, 12), 512);
            bool shore = !get(land, x - 1, y) || !get(land, x + 1, y) ||
                         !get(land, x, y - 1) || !get(land, x, y + 1);
            put(p, x, y, shore ? coast : c);
        }

    // Towns: a dusting of small lights over the inhabited lands.
    unsigned seed = 0x51ab;
    for (int i = 0; i < 900; i++) {
        int x = randomto(seed, mapwidth), y = randomto(seed, mapheight);
        int bright = randomto(seed, 4);
        if (get(land, x, y) == 1 && landnoise(x, y, 16) > 100)
            put(p, x, y, bright ? townlightdim : townlight);
    }

    for (int c = 0; c < cities; c++)
        citypatch(p, landmarks[c], citylights[c]);

    // Any pixel outside the patches that would read as a landmark, at any
    // depth, is nudged one step darker.
    for (int y = 0; y < mapheight; y++)
        for (int x = 0; x < mapwidth; x++) {
            unsigned c = get(p, x, y);
            bool region = false, clash = false;
            for (int k = 0; k < cities; k++) {
                region = region || c == citylights[k];
                clash = clash || cut15(c) == cut15(citylights[k]);
            }
            if (clash && !region)
                put(p, x, y, mix(c, 0, 1, 8));
        }
    return p;
}
