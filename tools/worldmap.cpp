// SPDX-License-Identifier: MIT
// The world at night: a dark sea with a faint grid of meridians, the
// continents in greens and browns with scattered town lights, a calm band of
// ice in the far south, and the five cities, each a deep disc of its own
// colour inside a bright ring. The discs are the map's landmarks: nothing
// else on the map may share their colours, even once the picture is cut to
// 15 bits a pixel; they are dark enough that the light hero reads on them.
#include <cstdlib>

#include "gendata.h"

// The coasts, clockwise from the north-west corner of each land. The map is
// drawn for the eye, not to scale: the five cities sit where the game looks
// for them, and the lands are shaped round them.
static const int northamerica[] = {
    2, 46, 18, 32, 40, 28, 58, 32, 76, 24, 98, 22, 118, 14, 138, 16, 150, 26, 140, 34,
    148, 46, 140, 58, 126, 64, 114, 72, 102, 76, 96, 86, 92, 98, 88, 108, 92, 118,
    94, 130, 88, 134, 82, 122, 70, 118, 56, 118, 46, 126, 50, 140, 62, 152, 76, 160,
    90, 166, 104, 174, 100, 180, 88, 176, 72, 170, 56, 160, 42, 148, 34, 134, 28, 120,
    24, 106, 18, 90, 12, 74, 4, 62};
static const int hudsonbay[] = {94, 32, 110, 28, 118, 38, 114, 52, 102, 56, 92, 46};
static const int greenland[] = {150, 12, 176, 6, 206, 8, 214, 18, 204, 34, 188, 48,
                                174, 52, 164, 40, 154, 26};
static const int iceland[] = {262, 40, 272, 36, 284, 38, 286, 46, 272, 50, 262, 46};
static const int southamerica[] = {
    104, 174, 118, 170, 132, 172, 146, 176, 160, 182, 174, 188, 188, 194, 200, 202,
    204, 212, 196, 222, 186, 228, 176, 236, 168, 246, 160, 256, 152, 266, 146, 278,
    144, 290, 136, 300, 130, 312, 128, 322, 122, 324, 120, 310, 118, 292, 118, 272,
    116, 252, 112, 236, 104, 222, 98, 208, 98, 194, 100, 182};
static const int britain[] = {338, 50, 348, 48, 352, 58, 356, 70, 360, 82, 350, 86,
                              338, 86, 334, 80, 340, 72, 334, 62};
static const int ireland[] = {318, 64, 328, 62, 332, 72, 326, 80, 316, 76};
static const int eurasia[] = {
    // Iberia and the Atlantic coast, then Scandinavia.
    332, 108, 326, 98, 332, 94, 346, 96, 352, 90, 366, 90, 374, 84, 380, 78, 378, 70,
    372, 66, 366, 58, 366, 46, 372, 32, 382, 20, 396, 14, 410, 18,
    // The Arctic coast, east to the Bering Strait.
    420, 26, 432, 22, 448, 24, 460, 16, 480, 18, 496, 10, 516, 8, 536, 14, 556, 14,
    578, 18, 598, 22, 614, 28, 612, 36, 602, 42,
    // Kamchatka, the Pacific coast down to China.
    600, 54, 588, 68, 580, 94, 572, 76, 556, 72, 530, 70, 506, 72, 484, 66, 462, 64,
    444, 60, 426, 56, 414, 58, 406, 64, 400, 74, 396, 88, 398, 100,
    // South China, Indochina, Malaya, the Bay of Bengal, India.
    408, 106, 424, 110, 444, 116, 452, 124, 454, 134, 446, 144, 440, 138, 440, 150,
    446, 160, 440, 162, 434, 150, 432, 136, 428, 128, 424, 138, 418, 156, 412, 140,
    410, 126, 406, 120,
    // Arabia, the Levant, the north shore of the Mediterranean.
    404, 130, 398, 138, 394, 134, 390, 124, 384, 114, 378, 108, 372, 104, 368, 110,
    364, 104, 358, 108, 354, 102, 346, 104, 340, 108};
static const int japan[] = {424, 62, 430, 66, 426, 78, 422, 88, 414, 94, 406, 98, 402, 94,
                            408, 88, 410, 78, 416, 70};
static const int africa[] = {
    264, 118, 290, 116, 316, 118, 340, 116, 360, 118, 372, 116, 378, 118, 384, 128,
    390, 138, 404, 142, 398, 152, 388, 158, 376, 166, 364, 180, 348, 194, 330, 202, 316, 204,
    304, 196, 298, 180, 296, 162, 294, 150, 286, 142, 270, 138, 258, 128};
static const int madagascar[] = {372, 176, 378, 172, 380, 184, 372, 196, 366, 190};
static const int sumatra[] = {436, 164, 442, 164, 452, 176, 446, 178};
static const int borneo[] = {458, 150, 470, 148, 474, 158, 464, 164, 456, 158};
static const int java[] = {452, 180, 468, 178, 478, 182, 464, 184};
static const int newguinea[] = {486, 166, 502, 162, 516, 168, 504, 174, 490, 172};
static const int philippines[] = {466, 120, 472, 118, 474, 134, 468, 138};
static const int australia[] = {
    446, 190, 458, 182, 472, 184, 482, 176, 494, 180, 500, 192, 512, 202, 514, 216,
    504, 230, 488, 232, 476, 226, 460, 228, 450, 220, 442, 206};
static const int newzealand[] = {536, 218, 542, 220, 540, 232, 532, 232};

struct Land {
    const int *coast;
    int corners;
};

#define LAND(a) {a, (int)(sizeof a / sizeof a[0] / 2)}
static const Land lands[] = {
    LAND(northamerica), LAND(greenland), LAND(iceland), LAND(southamerica),
    LAND(britain), LAND(ireland), LAND(eurasia), LAND(japan),
    LAND(africa), LAND(madagascar), LAND(sumatra), LAND(borneo), LAND(java),
    LAND(newguinea), LAND(philippines), LAND(australia), LAND(newzealand)};

// Inland seas, cut out of the land again.
static const Land seas[] = {LAND(hudsonbay)};

// Small islands of the open ocean: centre and radius.
static const int islands[][3] = {{560, 110, 2}, {590, 124, 1}, {600, 128, 2},
                                 {540, 170, 1}, {620, 180, 1}, {30, 70, 1},
                                 {230, 250, 1}, {250, 150, 1}, {16, 140, 1}};

// The southern ice: its coast is a long, gentle swell, its face one smooth
// fall of light from the coast down to the edge of the map.
const int icetop = 322;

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

// Radii of a city's disc (its region) and of the ring round it.
const int citydisc = 6, cityring = 8;

// A city: a bright ring round a deep disc of the city's own colour, its
// light running out along a few streets and fading into the land. The
// disc alone is the landmark's region; the ring and the streets are not.
static void citypatch(Picture &p, const Point &m, unsigned colour, unsigned ring)
{
    glow(p, m.x, m.y, 18, ring, 70);
    const int streets[][2] = {{12, 1}, {-12, 2}, {2, 12}, {-2, -11}, {9, 8}, {-8, 9}, {9, -8}};
    for (const auto &s : streets)
        line(p, m.x, m.y, m.x + s[0], m.y + s[1], mix(ring, landlow, 1, 3));
    disc(p, m.x, m.y, cityring, ring);
    disc(p, m.x, m.y, citydisc, colour);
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

    // Which pixels are land, before any colour goes on: 1 for the lands,
    // 2 for the ice.
    Picture land = newpicture(mapwidth, mapheight, 0);
    for (const Land &l : lands)
        polygon(land, l.coast, l.corners, 1);
    for (const Land &l : seas)
        polygon(land, l.coast, l.corners, 0);
    for (const auto &i : islands)
        disc(land, i[0], i[1], i[2], 1);
    for (int x = 0; x < mapwidth; x++) {
        int swell = (landnoise(x, 0, 48) - 128) / 24;
        for (int y = icetop + swell; y < mapheight; y++)
            put(land, x, y, 2);
    }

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

    // Land: greens in the lowlands, dry browns on the heights, a lit coast;
    // the ice in one smooth fall of grey-blue.
    for (int y = 0; y < mapheight; y++)
        for (int x = 0; x < mapwidth; x++) {
            int kind = get(land, x, y);
            if (!kind)
                continue;
            int lie = landnoise(x, y, 24) * 3 / 4 + landnoise(x, y, 7) / 4;
            unsigned c = lie < 110 ? landlow : lie < 160 ? landhigh : landdry;
            if (kind == 2)
                c = mix(ice, iceshade, y - icetop, mapheight - icetop);
            bool shore = !get(land, x - 1, y) || !get(land, x + 1, y) ||
                         !get(land, x, y - 1) || !get(land, x, y + 1);
            put(p, x, y, shore && (kind == 1 || !get(land, x, y - 1)) ? coast : c);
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
        citypatch(p, landmarks[c], citylights[c], cityrings[c]);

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
