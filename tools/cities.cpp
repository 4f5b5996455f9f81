// The five cities at night, seen from the street: a deep sky with stars, a
// far skyline in silhouette, then the near buildings, each a list of blocks
// and details drawn by the routines below, and the pavement at the foot.
// People jump from the ten points of each city: every point stands on the
// roof row of a block, with open sky or the far skyline in the eight rows
// above it.
#include <algorithm>

#include "gendata.h"

struct Point {
    int x, y;
};

// Top-left corner of a person's sprite at each jump point.
static const Point suicidepoints[cities][10] = {
    // New York
    {{38, 127}, {161, 40}, {231, 252}, {257, 85}, {293, 4},
     {340, 84}, {381, 123}, {437, 323}, {486, 80}, {614, 114}},
    // Sao Paulo
    {{107, 195}, {186, 197}, {198, 18}, {240, 18}, {361, 150},
     {399, 148}, {480, 198}, {517, 196}, {556, 276}, {595, 275}},
    // London
    {{117, 38}, {145, 38}, {200, 157}, {299, 159}, {347, 15},
     {463, 222}, {556, 222}, {525, 50}, {607, 221}, {138, 158}},
    // Johannesburg
    {{50, 64}, {111, 63}, {142, 19}, {219, 16}, {263, 7},
     {365, 6}, {363, 76}, {453, 75}, {544, 139}, {593, 28}},
    // Tokyo
    {{50, 127}, {101, 127}, {196, 36}, {234, 36}, {327, 165},
     {390, 165}, {416, 101}, {477, 103}, {535, 193}, {612, 194}},
};

// The street: buildings stand on row footrow; from pavementrow down is the
// pavement, where the people land.
const int footrow = 464;
const int pavementrow = 465;
const int kerbrow = 473;
const int roadrow = 475;
const int shoptop = 448;  // shop fronts fill the lowest floors
const int windowsend = shoptop - 4;

// The three wall tones and the roof edge of one building material.
struct Walls {
    unsigned face, lit, shade, roof;
};
static const Walls brick = {brickface, bricklit, brickshade, roofwarm};
static const Walls stone = {stoneface, stonelit, stoneshade, roofedge};
static const Walls concrete = {concreteface, concretelit, concreteshade, roofpale};
static const Walls glass = {glassface, glasslit, glassshade, roofedge};
static const Walls sandstone = {sandface, sandlit, sandshade, roofwarm};

// How a block's windows are laid out.
enum Windows {
    gridwindows,     // square panes in a grid
    tallwindows,     // narrow vertical slits, art-deco piers between
    bandwindows,     // long ribbons, one per floor, on concrete slabs
    sashwindows,     // tall paired sashes of old terraces
    blankwall        // no windows at all
};

// One block: a box from its roof row down to its bottom row, the street
// unless it is a gallery, a pod or a ring up on a tower.
struct Block {
    int left, right, roof;
    const Walls *walls;
    Windows windows;
    int lit;  // how many windows in a hundred are lit
    int bottom = footrow;
};

// Window panes: width, height, and the pitch from one to the next.
struct Pane {
    int w, h, stepx, stepy;
};
static const Pane panes[] = {
    {2, 3, 5, 7},   // gridwindows
    {1, 4, 3, 6},   // tallwindows
    {3, 2, 4, 6},   // bandwindows
    {2, 4, 6, 9},   // sashwindows
    {0, 0, 1, 1},   // blankwall
};

static unsigned litwindow(unsigned &seed)
{
    static const unsigned lights[] = {windowwarm, windowwarm, windowwarm, windowamber,
                                      windowpale, windowcool};
    return lights[randomto(seed, sizeof lights / sizeof lights[0])];
}

// The night sky of every city: the gradient, the glow of the streets at
// the horizon, and stars that thin out towards it.
static void nightsky(Picture &p, unsigned seed)
{
    verticalgradient(p, 0, 200, skyzenith, skymiddle);
    verticalgradient(p, 200, 380, skymiddle, skyhaze);
    verticalgradient(p, 380, footrow, skyhaze, skyglow);
    for (int i = 0; i < 260; i++) {
        int x = randomto(seed, screenw);
        int y = randomto(seed, 300) * randomto(seed, 300) / 300;
        int kind = randomto(seed, 10);
        put(p, x, y, kind == 0 ? starbright : kind < 4 ? starpale : stardim);
        if (kind == 0 && y > 2) {
            put(p, x - 1, y, stardim);
            put(p, x + 1, y, stardim);
            put(p, x, y - 1, stardim);
            put(p, x, y + 1, stardim);
        }
    }
}

static void moon(Picture &p, int x, int y, int r)
{
    glow(p, x, y, r * 4, moonshade, 40);
    disc(p, x, y, r, moonlight);
    disc(p, x + r / 3, y - r / 4, r / 4, moonshade);
    disc(p, x - r / 3, y + r / 3, r / 5, moonshade);
}

// Far towers in silhouette between rows highest and lowest, a few dim
// windows in each.
static void farskyline(Picture &p, unsigned seed, int highest, int lowest)
{
    for (int x = 0; x < screenw;) {
        int w = 10 + randomto(seed, 30);
        int top = highest + randomto(seed, lowest - highest);
        unsigned wall = randomto(seed, 2) ? farwall : farwallnear;
        box(p, x, top, x + w - 1, footrow, wall);
        for (int wy = top + 3; wy < footrow; wy += 4)
            for (int wx = x + 2; wx < x + w - 2; wx += 3)
                if (randomto(seed, 100) < 9)
                    put(p, wx, wy, randomto(seed, 3) ? farwindow : farwindowcool);
        x += w - randomto(seed, 4);
    }
}

// A block: the face with a lit left edge and a shaded right side, the roof
// edge along the top with the parapet's shadow under it, the windows, and
// at the foot a shop front.
static void block(Picture &p, const Block &b, unsigned &seed)
{
    const Walls &w = *b.walls;
    box(p, b.left, b.roof, b.right, b.bottom, w.face);
    box(p, b.left, b.roof, b.left, b.bottom, w.lit);
    box(p, b.right - 1, b.roof, b.right, b.bottom, w.shade);
    box(p, b.left, b.roof, b.right, b.roof, w.roof);
    box(p, b.left, b.roof + 1, b.right, b.roof + 1, parapetshade);

    const Pane &pane = panes[b.windows];
    if (b.windows != blankwall) {
        int inner = b.right - b.left - 4;
        int across = (inner - pane.w) / pane.stepx + 1;
        int margin = b.left + 2 + (inner - (across - 1) * pane.stepx - pane.w) / 2;
        int end = b.bottom == footrow ? windowsend : b.bottom - 2;
        for (int y = b.roof + 5; y + pane.h <= end; y += pane.stepy) {
            if (b.windows == bandwindows)
                box(p, b.left + 2, y - 1, b.right - 2, y + pane.h, windowdark);
            for (int i = 0; i < across; i++) {
                int x = margin + i * pane.stepx;
                unsigned c = randomto(seed, 100) < b.lit ? litwindow(seed) : windowdark;
                box(p, x, y, x + pane.w - 1, y + pane.h - 1, c);
            }
        }
    }
    if (b.bottom == footrow && b.roof < shoptop - 8) {
        box(p, b.left + 1, shoptop, b.right - 2, shoptop + 1, w.shade);
        for (int x = b.left + 3; x + 6 < b.right - 2; x += 10)
            box(p, x, shoptop + 4, x + 6, footrow - 2,
                randomto(seed, 3) ? shopwindow : windowdim);
    }
}

static void blocks(Picture &p, const Block *list, int n, unsigned &seed)
{
    for (int i = 0; i < n; i++)
        block(p, list[i], seed);
}

// Pavement slabs, a lighter pool under each street lamp, the kerb and the
// road; the lamps themselves stand along the building line.
static void street(Picture &p, int lampstep, int lampfirst)
{
    box(p, 0, pavementrow, screenw - 1, kerbrow - 1, pavement);
    for (int x = 7; x < screenw; x += 16)
        box(p, x, pavementrow + 1, x, kerbrow - 1, pavementjoint);
    box(p, 0, kerbrow, screenw - 1, kerbrow + 1, kerb);
    box(p, 0, roadrow, screenw - 1, screenh - 1, road);
    for (int x = lampfirst; x < screenw; x += lampstep) {
        box(p, x - 10, pavementrow, x + 10, kerbrow - 1, pavementlit);
        for (int j = x - 10 + 7 - (x - 10 + 9) % 16; j <= x + 10; j += 16)
            if (j >= x - 10)
                box(p, j, pavementrow + 1, j, kerbrow - 1, pavementjoint);
        glow(p, x + 3, 428, 22, lamplight, 70);
        box(p, x, 428, x, footrow, lamppost);
        box(p, x, 427, x + 4, 427, lamppost);
        box(p, x + 3, 428, x + 5, 429, lamplight);
    }
}

// v1: a block under every jump point, wide enough to stand on.
static void jumpblocks(Picture &p, int c, const Walls *w, Windows win, unsigned &seed)
{
    for (const Point &pt : suicidepoints[c]) {
        Block b = {pt.x - 2, pt.x + 9, pt.y + 8, w, win, 35};
        block(p, b, seed);
    }
}

static void newyork(Picture &p)
{
    unsigned seed = 0x1a1;
    nightsky(p, seed);
    moon(p, 560, 60, 12);
    farskyline(p, seed, 240, 360);
    jumpblocks(p, 0, &stone, tallwindows, seed);
    street(p, 96, 40);
}

static void saopaulo(Picture &p)
{
    unsigned seed = 0x5a0;
    nightsky(p, seed);
    farskyline(p, seed, 220, 330);
    jumpblocks(p, 1, &concrete, bandwindows, seed);
    street(p, 96, 40);
}

static void london(Picture &p)
{
    unsigned seed = 0x10d;
    nightsky(p, seed);
    farskyline(p, seed, 260, 360);
    const Block pair[] = {
        {130, 150, 166, &stone, gridwindows, 35},  // the hall below the east tower
        {147, 165, 52, &stone, gridwindows, 35},   // the tower's shaft
        {143, 168, 46, &stone, blankwall, 0, 54},  // its overhanging gallery
    };
    blocks(p, pair, 3, seed);
    for (int i = 0; i < 10; i++) {
        if (i == 1 || i == 9)
            continue;
        const Point &pt = suicidepoints[2][i];
        Block b = {pt.x - 2, pt.x + 9, pt.y + 8, &brick, sashwindows, 35};
        block(p, b, seed);
    }
    street(p, 96, 40);
}

static void johannesburg(Picture &p)
{
    unsigned seed = 0x70b;
    nightsky(p, seed);
    farskyline(p, seed, 250, 360);
    for (int i = 0; i < 10; i++) {
        if (i == 5 || i == 6)
            continue;
        const Point &pt = suicidepoints[3][i];
        Block b = {pt.x - 2, pt.x + 9, pt.y + 8, &glass, gridwindows, 35};
        block(p, b, seed);
    }
    const Block tower[] = {
        {371, 379, 30, &concrete, blankwall, 0},        // the shaft
        {354, 392, 84, &concrete, gridwindows, 60, 92}, // the lower ring
        {358, 390, 14, &concrete, gridwindows, 60, 30}, // the top pod
    };
    blocks(p, tower, 3, seed);
    street(p, 96, 40);
}

static void tokyo(Picture &p)
{
    unsigned seed = 0x70c;
    nightsky(p, seed);
    farskyline(p, seed, 230, 340);
    jumpblocks(p, 4, &glass, gridwindows, seed);
    street(p, 96, 40);
}

Picture drawcity(int index)
{
    Picture p = newpicture(screenw, screenh, skyzenith);
    void (*const draw[cities])(Picture &) = {newyork, saopaulo, london, johannesburg, tokyo};
    draw[index](p);
    return p;
}
