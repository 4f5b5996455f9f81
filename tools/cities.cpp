// SPDX-License-Identifier: MIT
// The five cities at night, seen from the street: a deep sky with stars, a
// far skyline in silhouette, then the near buildings, each a list of blocks
// and details drawn by the routines below, and the pavement at the foot.
// People jump from the ten points of each city: every point stands on the
// roof row of a block, with open sky or the far skyline in the eight rows
// above it.
#include <algorithm>

#include "gendata.h"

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

// The look of one city's sky.
struct Sky {
    unsigned glow;   // the light of the streets, low on the horizon
    int stars;       // how many
    int glowtop;     // the row where that light begins
};

// The night sky: a gradient from the zenith down to the city's own glow,
// and stars that thin out towards the horizon.
static void nightsky(Picture &p, const Sky &sky, unsigned seed)
{
    verticalgradient(p, 0, sky.glowtop / 2, skyzenith, skymiddle);
    verticalgradient(p, sky.glowtop / 2, sky.glowtop, skymiddle, skyhaze);
    verticalgradient(p, sky.glowtop, footrow, skyhaze, sky.glow);
    for (int i = 0; i < sky.stars; i++) {
        int x = randomto(seed, screenw);
        int y = randomto(seed, 300) * randomto(seed, 300) / 300;
        int kind = randomto(seed, 12);
        put(p, x, y, kind == 0 ? starbright : kind < 4 ? starpale : stardim);
        if (kind == 0 && y > 2) {
            put(p, x - 1, y, stardim);
            put(p, x + 1, y, stardim);
            put(p, x, y - 1, stardim);
            put(p, x, y + 1, stardim);
        }
    }
}

// A full moon with its halo; shadow lays a dark bite on its side for a
// crescent (0 for none).
static void moon(Picture &p, int x, int y, int r, int shadow)
{
    glow(p, x, y, r * 4, moonshade, 40);
    disc(p, x, y, r, moonlight);
    disc(p, x + r / 3, y - r / 4, r / 4, moonshade);
    disc(p, x - r / 3, y + r / 3, r / 5, moonshade);
    if (shadow)
        disc(p, x + shadow, y - shadow / 2, r, get(p, x + 2 * r, y));
}

// Far towers in silhouette between rows highest and lowest, a few dim
// windows in each.
static void farskyline(Picture &p, unsigned seed, int highest, int lowest, unsigned wall,
                       int lit)
{
    for (int x = -randomto(seed, 20); x < screenw;) {
        int w = 10 + randomto(seed, 30);
        int top = highest + randomto(seed, lowest - highest);
        unsigned c = randomto(seed, 3) ? wall : mix(wall, farwallnear, 1, 2);
        box(p, x, top, x + w - 1, footrow, c);
        if (randomto(seed, 4) == 0)
            box(p, x + w / 2, top - 4 - randomto(seed, 10), x + w / 2, top, c);
        for (int wy = top + 3; wy < footrow; wy += 4)
            for (int wx = x + 2; wx < x + w - 2; wx += 3)
                if (randomto(seed, 100) < lit)
                    put(p, wx, wy, randomto(seed, 3) ? farwindow : farwindowcool);
        x += w - randomto(seed, 4);
    }
}

// A block: the face with a lit left edge and a shaded right side, the roof
// edge along the top with the parapet's shadow under it, the windows, and
// at the foot a shop front. Lights go on floor by floor: some floors are
// busy, some nearly dark.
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
            int floorlit = randomto(seed, 2 * b.lit + 1);
            if (b.windows == bandwindows)
                box(p, b.left + 2, y - 1, b.right - 2, y + pane.h, windowdark);
            for (int i = 0; i < across; i++) {
                int x = margin + i * pane.stepx;
                unsigned c = randomto(seed, 100) < floorlit ? litwindow(seed) : windowdark;
                box(p, x, y, x + pane.w - 1, y + pane.h - 1, c);
            }
            if (b.windows == sashwindows)
                box(p, b.left + 1, y + pane.h + 1, b.right - 2, y + pane.h + 1, w.lit);
        }
    }
    if (b.bottom == footrow && b.roof < shoptop - 8) {
        box(p, b.left + 1, shoptop, b.right - 2, shoptop + 1, w.shade);
        for (int x = b.left + 3; x + 6 < b.right - 2; x += 10)
            box(p, x, shoptop + 4, x + 6, footrow - 2,
                randomto(seed, 3) ? shopwindow : windowdim);
    }
}

static void blocks(Picture &p, const std::vector<Block> &list, unsigned &seed)
{
    for (const Block &b : list)
        block(p, b, seed);
}

// Pavement slabs, a lighter pool under each street lamp, the kerb and the
// road; the lamps themselves stand along the building line.
static void street(Picture &p, int lampstep, int lampfirst)
{
    const int slab = 16, pool = 10;
    box(p, 0, pavementrow, screenw - 1, kerbrow - 1, pavement);
    for (int x = lampfirst; x < screenw; x += lampstep)
        box(p, x - pool, pavementrow, x + pool, kerbrow - 1, pavementlit);
    for (int x = slab / 2; x < screenw; x += slab)
        box(p, x, pavementrow + 1, x, kerbrow - 1, pavementjoint);
    box(p, 0, kerbrow, screenw - 1, kerbrow + 1, kerb);
    box(p, 0, roadrow, screenw - 1, screenh - 1, road);
    for (int x = lampfirst; x < screenw; x += lampstep) {
        glow(p, x + 3, 428, 22, lamplight, 70);
        box(p, x, 428, x, footrow, lamppost);
        box(p, x, 427, x + 4, 427, lamppost);
        box(p, x + 3, 428, x + 5, 429, lamplight);
    }
}

// A wooden water tank on legs, on a roof.
static void watertower(Picture &p, int cx, int roof)
{
    const int legs = 4, tank = 10, half = 5;
    box(p, cx - half + 1, roof - legs, cx - half + 1, roof - 1, steeldark);
    box(p, cx + half - 1, roof - legs, cx + half - 1, roof - 1, steeldark);
    box(p, cx - half, roof - legs - tank, cx + half, roof - legs - 1, watertank);
    box(p, cx - half, roof - legs - 3, cx + half, roof - legs - 3, steeldark);
    box(p, cx - half, roof - legs - 8, cx + half, roof - legs - 8, steeldark);
    const int cone[] = {cx - half, roof - legs - tank, cx + half + 1, roof - legs - tank,
                        cx, roof - legs - tank - 5};
    polygon(p, cone, 3, steeldark);
}

// A thin mast with a red light at the tip.
static void mast(Picture &p, int x, int base, int tip)
{
    box(p, x, tip, x, base, steel);
    glow(p, x, tip, 5, beaconred, 90);
    put(p, x, tip, beaconred);
}

// A tapering spire from base up to tip, lit on its left side.
static void spire(Picture &p, int cx, int base, int tip, int half)
{
    const int left[] = {cx - half, base, cx + 1, base, cx, tip};
    const int right[] = {cx, base, cx + half + 1, base, cx + 1, tip};
    polygon(p, left, 3, steel);
    polygon(p, right, 3, steeldark);
}

// The upper half of a disc.
static void arch(Picture &p, int cx, int cy, int r, unsigned c)
{
    for (int y = -r; y <= 0; y++)
        for (int x = -r; x <= r; x++)
            if (x * x + y * y <= r * r + r)
                put(p, cx + x, cy + y, c);
}

// A crown of stacked arches, each with a row of lit triangular windows,
// narrowing to a needle.
static void crown(Picture &p, int left, int right, int base, int needletip)
{
    int cx = (left + right) / 2, r = (right - left) / 2;
    const int levels = 5, rise = 8, narrowing = 3;
    for (int k = 0; k < levels; k++) {
        int rk = r - k * narrowing, cy = base - k * rise;
        arch(p, cx, cy, rk, steel);
        arch(p, cx, cy, rk - 2, steeldark);
        for (int x = -rk + 3; x <= rk - 3; x += 4)
            for (int t = 0; t < 3; t++)
                box(p, cx + x - t / 2, cy - rise + 3 + t, cx + x + t / 2,
                    cy - rise + 3 + t, crownlit);
    }
    spire(p, cx, base - levels * rise, needletip, 2);
}

// A dome on a drum of columns, with its lantern and cross.
static void dome(Picture &p, int cx, int base, int r)
{
    const int drum = 16, lantern = 12;
    box(p, cx - r + 2, base - drum, cx + r - 2, base, stoneface);
    for (int x = cx - r + 4; x < cx + r - 3; x += 4) {
        box(p, x, base - drum + 2, x, base - 1, stonelit);
        box(p, x + 2, base - drum + 5, x + 2, base - 4, windowamber);
    }
    box(p, cx - r, base - drum, cx + r, base - drum + 1, stonelit);
    int cy = base - drum;
    arch(p, cx, cy, r, domecopper);
    for (int y = -r; y <= 0; y++)
        for (int x = -r; x <= r; x++) {
            int d = x * x + y * y;
            if (d > r * r + r)
                continue;
            if (x < -r / 3 && d > (r - 3) * (r - 3))
                put(p, cx + x, cy + y, domelit);
            if (x > r / 2)
                put(p, cx + x, cy + y, domeshade);
        }
    for (int rib = -r + r / 3; rib < r; rib += r / 3)
        line(p, cx + rib, cy, cx + rib / 4, cy - r + 1, domeshade);
    box(p, cx - 3, cy - r - lantern, cx + 3, cy - r, stonelit);
    box(p, cx - 1, cy - r - lantern + 3, cx + 1, cy - r - 2, windowamber);
    arch(p, cx, cy - r - lantern, 3, domecopper);
    box(p, cx, cy - r - lantern - 9, cx, cy - r - lantern - 3, steel);
    box(p, cx - 2, cy - r - lantern - 7, cx + 2, cy - r - lantern - 7, steel);
}

// A clock tower: the shaft, the clock stage with a lit face, the belfry
// and a steep spire with corner pinnacles.
static void clocktower(Picture &p, int cx, int half, int clockrow, int tip, unsigned &seed)
{
    int r = half - 1;
    Block shaft = {cx - half, cx + half, clockrow + r + 4, &stone, tallwindows, 25};
    block(p, shaft, seed);
    int stagetop = clockrow - r - 4, stagebottom = clockrow + r + 4;
    box(p, cx - half - 2, stagetop, cx + half + 2, stagebottom, stoneface);
    box(p, cx - half - 2, stagetop, cx - half - 2, stagebottom, stonelit);
    box(p, cx + half + 1, stagetop, cx + half + 2, stagebottom, stoneshade);
    glow(p, cx, clockrow, r + 8, clockface, 60);
    disc(p, cx, clockrow, r, clockface);
    line(p, cx, clockrow, cx, clockrow - r + 2, clockhands);
    line(p, cx, clockrow, cx + r / 2, clockrow + 1, clockhands);
    int belfry = stagetop - 14;
    box(p, cx - half, belfry, cx + half, stagetop - 1, stoneface);
    for (int x = cx - half + 2; x + 2 <= cx + half - 1; x += 4)
        box(p, x, belfry + 3, x + 1, stagetop - 3, windowamber);
    box(p, cx - half - 1, belfry, cx + half + 1, belfry + 1, stonelit);
    spire(p, cx, belfry, tip, half - 2);
    spire(p, cx - half, belfry, belfry - 12, 1);
    spire(p, cx + half, belfry, belfry - 12, 1);
}

// A tall window with a pointed head, lit from inside.
static void lancet(Picture &p, int cx, int top, int bottom, int half)
{
    box(p, cx - half, top + half, cx + half, bottom, windowamber);
    const int head[] = {cx - half, top + half, cx + half + 1, top + half, cx, top - half};
    polygon(p, head, 3, windowamber);
    box(p, cx, top + half, cx, bottom, stoneshade);
}

// Chimney stacks with their pots, standing on a roof.
static void chimneys(Picture &p, int x, int roof)
{
    box(p, x, roof - 6, x + 4, roof - 1, chimney);
    box(p, x, roof - 6, x + 4, roof - 6, bricklit);
    box(p, x + 1, roof - 8, x + 1, roof - 7, steeldark);
    box(p, x + 3, roof - 8, x + 3, roof - 7, steeldark);
}

// A red telephone box at the foot of a wall.
static void phonebox(Picture &p, int x)
{
    box(p, x, footrow - 16, x + 5, footrow, towerred);
    box(p, x + 1, footrow - 12, x + 4, footrow - 3, lamplight);
    box(p, x + 1, footrow - 8, x + 4, footrow - 8, towerred);
    box(p, x, footrow - 17, x + 5, footrow - 17, windowamber);
}

// A lit sign: a dark board with strokes of neon, like lettering, in its
// own glow. Tall boards hang on walls, wide ones stand on roofs.
static void neonsign(Picture &p, int left, int top, int right, int bottom, unsigned neon,
                     unsigned &seed)
{
    const int reach = 8;
    glow(p, left, top, right, bottom, reach, neon, 90);
    box(p, left, top, right, bottom, signboard);
    box(p, left, top, right, top, neon);
    box(p, left, bottom, right, bottom, neon);
    const int glyph = 6;
    bool tall = bottom - top > right - left;
    int along = tall ? bottom - top : right - left;
    for (int g = 2; g + glyph <= along - 1; g += glyph + 1) {
        int gx = tall ? left + 1 : left + g, gy = tall ? top + g : top + 2;
        int gw = tall ? right - left - 2 : glyph, gh = tall ? glyph : bottom - top - 4;
        box(p, gx, gy + randomto(seed, gh), gx + gw - 1, gy + randomto(seed, gh), neon);
        int sx = gx + randomto(seed, gw);
        box(p, sx, gy, sx, gy + gh - 1, neon);
        if (randomto(seed, 2))
            line(p, gx, gy + gh - 1, gx + gw - 1, gy + randomto(seed, gh), neon);
    }
}

// Letters of black paint running up the top floors of a slab, as the
// climbers of this city write them.
static void tags(Picture &p, int left, int right, int top, unsigned &seed)
{
    for (int x = left; x + 4 <= right;) {
        int h = 6 + randomto(seed, 4);
        int kind = randomto(seed, 4);
        box(p, x, top, x, top + h, tagblack);
        if (kind == 0) {
            box(p, x + 2, top, x + 2, top + h, tagblack);
            box(p, x, top, x + 2, top, tagblack);
        } else if (kind == 1) {
            line(p, x, top + h, x + 2, top, tagblack);
            line(p, x + 2, top, x + 3, top + h, tagblack);
        } else if (kind == 2) {
            box(p, x, top + h / 2, x + 2, top + h / 2, tagblack);
            box(p, x + 2, top + h / 2, x + 2, top + h, tagblack);
        }
        x += kind == 3 ? 2 : 5;
    }
}

// A helicopter crossing the sky, its lights on.
static void helicopter(Picture &p, int x, int y)
{
    disc(p, x, y, 2, steeldark);
    box(p, x + 2, y - 1, x + 9, y - 1, steeldark);
    box(p, x + 9, y - 3, x + 9, y - 1, steeldark);
    box(p, x - 6, y - 4, x + 6, y - 4, steel);
    box(p, x, y - 3, x, y - 2, steeldark);
    box(p, x - 3, y + 3, x + 3, y + 3, steeldark);
    glow(p, x, y + 4, 4, beaconred, 120);
    put(p, x, y + 4, beaconred);
    put(p, x + 9, y - 3, windowpale);
}

// A street tree: trunk and a canopy, in bloom if flowers is true.
static void tree(Picture &p, int cx, int r, bool flowers, unsigned &seed)
{
    box(p, cx, footrow - r, cx + 1, footrow, lamppost);
    int cy = footrow - r - r / 2;
    disc(p, cx, cy, r, treeleaf);
    if (!flowers)
        return;
    for (int i = 0; i < r * r; i++) {
        int x = randomto(seed, 2 * r + 1) - r, y = randomto(seed, 2 * r + 1) - r;
        if (x * x + y * y <= r * r)
            put(p, cx + x, cy + y, y < 0 && x < 0 ? jacarandalit : jacaranda);
    }
}

// The row of a crest, given by its corners, at column x.
static int crestat(const std::vector<int> &crest, int x)
{
    for (size_t i = 0; i + 3 < crest.size(); i += 2)
        if (x >= crest[i] && x <= crest[i + 2])
            return crest[i + 1] + (crest[i + 3] - crest[i + 1]) * (x - crest[i]) /
                                      std::max(crest[i + 2] - crest[i], 1);
    return crest.back();
}

// The ridge the city stands on: its crest through the given corners, trees
// along it, and on the dark flank below, the lights of the suburbs' streets
// running with the slope.
static void ridge(Picture &p, const std::vector<int> &crest, unsigned &seed)
{
    const int streetstep = 11, lightstep = 4;
    for (int x = 0; x < screenw; x++) {
        int top = crestat(crest, x);
        columngradient(p, x, top, footrow, ridgeedge, ridgeland);
    }
    for (int x = randomto(seed, 6); x < screenw; x += 3 + randomto(seed, 6))
        disc(p, x, crestat(crest, x) - 1, 1 + randomto(seed, 2), ridgeland);
    for (int depth = 8; depth < 160; depth += streetstep)
        for (int x = randomto(seed, lightstep); x < screenw; x += lightstep + randomto(seed, 3)) {
            int y = crestat(crest, x) + depth + randomto(seed, 2);
            if (randomto(seed, 100) < 45 && y < footrow)
                put(p, x, y, randomto(seed, 4) ? farwindow : windowdim);
        }
}

// A flat-topped dump of pale sand from the old mines, far off.
static void minedump(Picture &p, int left, int right, int top, int foot)
{
    int slope = (foot - top) * 2;
    const int outline[] = {left, foot, left + slope, top, right - slope, top, right, foot};
    polygon(p, outline, 4, dumpshade);
    const int lit[] = {left, foot, left + slope, top, (left + right) / 2, top, left + slope, foot};
    polygon(p, lit, 4, dumpsand);
}

// A lattice tower in red and white bands: four legs flaring out to the
// street and parting in an arch, crossed braces between them, a deck of lit
// windows, a slimmer lattice above it, a small top deck and the antenna.
static void latticetower(Picture &p, int cx, int deck, unsigned &seed)
{
    const int deckhalf = 31, deckheight = 8, waist = 14, spread = 74, bay = 16;
    const int archtop = footrow - 150, upperhalf = 10, tophalf = 4, topdeck = 18;
    int legtop = deck + deckheight, span = footrow - legtop;
    auto outer = [&](int y) { return waist + (spread - waist) * (y - legtop) * (y - legtop) / (span * span); };
    auto inner = [&](int y) {
        if (y <= archtop)
            return 0;
        int t = y - archtop, s = footrow - archtop;
        return spread * 3 / 5 * (2 * s - t) * t / (s * s);
    };
    auto band = [](int y) { return (y / 48) % 2 ? towerwhite : towerred; };
    glow(p, cx, (legtop + footrow) / 2, 130, towerred, 30);

    // Braces bay by bay, then the edges over them.
    for (int y0 = legtop; y0 < footrow; y0 += bay) {
        int y1 = std::min(y0 + bay, footrow);
        unsigned c = band(y0);
        for (int side = -1; side <= 1; side += 2) {
            int out0 = cx + side * outer(y0), out1 = cx + side * outer(y1);
            int in0 = cx + side * inner(y0), in1 = cx + side * inner(y1);
            line(p, out0, y0, in1, y1, c);
            line(p, in0, y0, out1, y1, c);
            line(p, out0, y0, in0, y0, c);
        }
    }
    for (int y = legtop; y <= footrow; y++) {
        int o = outer(y), i = inner(y);
        box(p, cx - o, y, cx - o + 1, y, band(y));
        box(p, cx + o - 1, y, cx + o, y, band(y));
        if (i > 0) {
            put(p, cx - i, y, band(y));
            put(p, cx + i, y, band(y));
        }
    }

    // Above the deck: the upper lattice, the top deck, the antenna.
    for (int y0 = topdeck; y0 < deck; y0 += bay / 2) {
        int y1 = std::min(y0 + bay / 2, deck);
        auto half = [&](int y) { return tophalf + (upperhalf - tophalf) * (y - topdeck) / (deck - topdeck); };
        unsigned c = band(y0 + 24);
        line(p, cx - half(y0), y0, cx + half(y1), y1, c);
        line(p, cx + half(y0), y0, cx - half(y1), y1, c);
        line(p, cx - half(y0), y0, cx - half(y1), y1, c);
        line(p, cx + half(y0), y0, cx + half(y1), y1, c);
    }
    block(p, {cx - 7, cx + 7, topdeck, &glass, gridwindows, 70, topdeck + 6}, seed);
    box(p, cx - 1, 2, cx, topdeck - 1, towerwhite);
    box(p, cx - 1, 8, cx, 11, towerred);
    glow(p, cx, 1, 5, beaconred, 100);
    box(p, cx - 1, 0, cx, 1, beaconred);
    block(p, {cx - deckhalf, cx + deckhalf, deck, &glass, bandwindows, 80, deck + deckheight},
          seed);
}

// Low mist: from row top down to row bottom the picture fades more and
// more into the colour of the mist, strength out of 256 at the bottom.
static void mist(Picture &p, int top, int bottom, unsigned colour, int strength)
{
    for (int y = top; y <= bottom; y++)
        for (int x = 0; x < screenw; x++)
            put(p, x, y, mix(get(p, x, y), colour, strength * (y - top) / (bottom - top), 256));
}

// Turns a block into a round tower: its wall falls into shade towards the
// right and catches the light at the left, windows and all left lit.
static void roundtower(Picture &p, const Block &b, unsigned &seed)
{
    block(p, b, seed);
    int w = b.right - b.left;
    for (int y = b.roof + 2; y <= b.bottom; y++)
        for (int x = b.left; x <= b.right; x++) {
            if (get(p, x, y) != b.walls->face)
                continue;
            if (x < b.left + w / 6)
                put(p, x, y, b.walls->lit);
            else if (x > b.right - w / 3)
                put(p, x, y, b.walls->shade);
        }
}

// New York: art-deco towers stepping back to spires and crowns, water tanks
// on the lower roofs, a full moon.
static void newyork(Picture &p)
{
    unsigned seed = 0x1a1;
    nightsky(p, {skyglow, 240, 360}, seed);
    moon(p, 215, 70, 11, 0);
    farskyline(p, seed, 200, 300, farhaze, 4);
    farskyline(p, seed, 260, 380, farwall, 8);
    blocks(p, {
        {0, 24, 300, &brick, gridwindows, 30},
        {14, 72, 190, &stone, tallwindows, 40},
        {26, 60, 135, &stone, tallwindows, 45},       // point 0
        // the tower with the mast, stepping back four times
        {74, 126, 170, &stone, tallwindows, 40},
        {82, 118, 120, &stone, tallwindows, 40},
        {90, 110, 78, &stone, tallwindows, 40},
        {95, 105, 56, &stone, tallwindows, 50},
        {128, 196, 160, &brick, gridwindows, 35},
        {146, 182, 48, &glass, gridwindows, 40},      // point 1
        {198, 220, 236, &brick, gridwindows, 35},
        {222, 248, 260, &brick, gridwindows, 35},     // point 2
        {250, 276, 93, &stone, tallwindows, 40},      // point 3
        {278, 318, 96, &stone, tallwindows, 40},
        {284, 312, 12, &stone, tallwindows, 45},      // point 4
        {322, 358, 92, &glass, gridwindows, 40},      // point 5
        {362, 398, 131, &brick, gridwindows, 35},     // point 6
        // the spired tower
        {402, 432, 190, &stone, tallwindows, 35},
        {406, 428, 140, &stone, tallwindows, 40},
        {426, 470, 331, &brick, gridwindows, 40},     // point 7
        {474, 510, 88, &stone, tallwindows, 40},      // point 8
        // the tower with the crown
        {516, 580, 220, &stone, tallwindows, 35},
        {528, 568, 120, &stone, tallwindows, 45},
        {584, 600, 280, &brick, gridwindows, 35},
        {600, 639, 122, &glass, gridwindows, 40},     // point 9
    }, seed);
    box(p, 98, 44, 102, 55, stonelit);
    box(p, 99, 32, 101, 43, steel);
    mast(p, 100, 31, 16);
    spire(p, 417, 139, 60, 11);
    mast(p, 417, 60, 42);
    crown(p, 528, 568, 119, 26);
    watertower(p, 12, 300);
    watertower(p, 244, 260);
    watertower(p, 458, 331);
    watertower(p, 190, 160);
    watertower(p, 588, 280);
    street(p, 96, 40);
}

// Sao Paulo: concrete slabs packed to the horizon, ribbon windows, black
// letters up their tops, masts with red lights, a helicopter, and the orange
// smog of a city that never sleeps.
static void saopaulo(Picture &p)
{
    unsigned seed = 0x5a0;
    nightsky(p, {smogglow, 90, 180}, seed);
    farskyline(p, seed, 150, 260, farhaze, 10);
    farskyline(p, seed, 220, 320, farwall, 14);
    blocks(p, {
        {0, 40, 250, &concrete, bandwindows, 35},
        {36, 70, 180, &concrete, gridwindows, 35},
        {72, 96, 230, &concrete, bandwindows, 35},
        {96, 126, 203, &concrete, bandwindows, 40},     // point 0
        {128, 160, 120, &concrete, bandwindows, 35},
        {160, 194, 205, &concrete, gridwindows, 40},    // point 1
        {196, 252, 26, &concrete, bandwindows, 40},     // points 2 and 3
        {254, 290, 170, &concrete, gridwindows, 35},
        {290, 330, 230, &concrete, bandwindows, 40},
        {330, 352, 110, &concrete, bandwindows, 35},
        {354, 380, 158, &concrete, gridwindows, 40},    // point 4
        {382, 394, 200, &concrete, bandwindows, 30},
        {394, 420, 156, &concrete, bandwindows, 40},    // point 5
        {422, 450, 90, &concrete, bandwindows, 35},
        {450, 474, 240, &concrete, gridwindows, 35},
        {474, 500, 206, &concrete, bandwindows, 40},    // point 6
        {502, 530, 204, &concrete, gridwindows, 40},    // point 7
        {532, 548, 150, &concrete, bandwindows, 35},
        {548, 580, 284, &concrete, bandwindows, 40},    // point 8
        {582, 610, 283, &concrete, gridwindows, 40},    // point 9
        {610, 639, 200, &concrete, bandwindows, 35},
    }, seed);
    // The lower slabs in front, packed along the street.
    blocks(p, {
        {0, 34, 360, &concrete, bandwindows, 45},
        {64, 100, 330, &concrete, gridwindows, 40},
        {236, 282, 350, &concrete, bandwindows, 45},
        {318, 360, 372, &concrete, gridwindows, 40},
        {420, 462, 340, &concrete, bandwindows, 45},
        {500, 540, 366, &concrete, gridwindows, 40},
        {604, 639, 344, &concrete, bandwindows, 45},
    }, seed);
    tags(p, 131, 157, 123, seed);
    tags(p, 333, 349, 113, seed);
    tags(p, 425, 447, 93, seed);
    tags(p, 210, 236, 29, seed);
    tags(p, 39, 67, 183, seed);
    mast(p, 224, 25, 2);
    mast(p, 436, 89, 30);
    mast(p, 540, 149, 110);
    mast(p, 60, 179, 150);
    tags(p, 240, 278, 353, seed);
    tags(p, 424, 458, 343, seed);
    helicopter(p, 300, 70);
    street(p, 110, 50);
}

// London: a twin-towered hall, the great dome, the clock tower with its lit
// face, terraces of brick with their chimneys, and mist on the river.
static void london(Picture &p)
{
    unsigned seed = 0x10d;
    nightsky(p, {mistglow, 180, 280}, seed);
    moon(p, 60, 50, 10, 5);
    farskyline(p, seed, 250, 330, farhaze, 5);
    farskyline(p, seed, 290, 380, farwall, 8);
    blocks(p, {
        {0, 30, 238, &brick, sashwindows, 40},
        {30, 100, 200, &stone, sashwindows, 35},
        // the hall between its two towers
        {108, 132, 46, &stone, tallwindows, 30},             // point 0
        {130, 148, 166, &stone, tallwindows, 35},            // point 9
        {148, 166, 54, &stone, tallwindows, 30},
        {142, 170, 46, &stone, blankwall, 0, 53},            // gallery, point 1
        {170, 188, 200, &stone, sashwindows, 35},
        {190, 216, 165, &stone, sashwindows, 35},            // point 2
        {214, 294, 200, &stone, sashwindows, 35},
        {296, 322, 167, &stone, sashwindows, 35},            // point 3
        {324, 340, 240, &brick, sashwindows, 35},
        {340, 362, 23, &glass, gridwindows, 40},             // point 4
        {362, 382, 200, &stone, sashwindows, 35},
        {382, 440, 260, &stone, tallwindows, 35},
        {512, 546, 58, &glass, gridwindows, 35},             // point 7
    }, seed);
    dome(p, 65, 200, 16);
    dome(p, 254, 200, 26);
    // Pinnacles on the corners of both towers.
    spire(p, 109, 45, 36, 1);
    spire(p, 131, 45, 36, 1);
    spire(p, 143, 45, 36, 1);
    spire(p, 169, 45, 36, 1);
    lancet(p, 120, 64, 104, 3);
    lancet(p, 157, 66, 104, 3);
    disc(p, 139, 190, 5, windowamber);         // the rose window
    disc(p, 139, 190, 2, stoneface);
    line(p, 134, 190, 144, 190, stoneface);
    line(p, 139, 185, 139, 195, stoneface);
    clocktower(p, 411, 12, 96, 8, seed);
    // The terraces, house by house, roofs a row or two apart.
    const int houses[][3] = {
        {440, 458, 232}, {458, 478, 230}, {478, 498, 232}, {498, 512, 231},
        {512, 532, 232}, {532, 550, 232}, {550, 570, 230}, {570, 590, 232},
        {590, 602, 231}, {602, 622, 229}, {622, 639, 232}};
    for (const auto &h : houses) {
        block(p, {h[0], h[1], h[2], &brick, sashwindows, 45}, seed);
        chimneys(p, h[1] - 6, h[2]);
    }
    mist(p, 262, footrow, mistglow, 190);
    phonebox(p, 470);
    phonebox(p, 34);
    street(p, 100, 60);
}

// Johannesburg: towers on the crest of the ridge, the telecom tower with
// its two platforms, the round tower with its sign, mine dumps far off and
// jacarandas in bloom along the street, under a clear highveld sky.
static void johannesburg(Picture &p)
{
    unsigned seed = 0x70b;
    nightsky(p, {skyglow, 420, 380}, seed);
    farskyline(p, seed, 280, 360, farwall, 6);
    blocks(p, {
        {30, 76, 72, &glass, gridwindows, 40},          // point 0
        {90, 134, 71, &concrete, gridwindows, 40},      // point 1
        {136, 160, 27, &glass, gridwindows, 40},        // point 2
        {166, 196, 120, &sandstone, gridwindows, 35},
        {204, 240, 24, &concrete, bandwindows, 40},     // point 3
        {246, 288, 15, &glass, tallwindows, 45},        // point 4
        {292, 330, 110, &concrete, gridwindows, 35},
        // the telecom tower: shaft, lower platform, top pod
        {371, 379, 40, &concrete, blankwall, 0},
        {354, 392, 84, &concrete, gridwindows, 60, 94}, // point 6
        {358, 390, 14, &concrete, gridwindows, 60, 30}, // point 5
        {364, 386, 30, &concrete, blankwall, 0, 40},
        {480, 520, 160, &sandstone, gridwindows, 35},
        {530, 566, 147, &glass, gridwindows, 40},       // point 8
        {576, 620, 36, &glass, gridwindows, 40},        // point 9
        {620, 639, 180, &sandstone, gridwindows, 35},
    }, seed);
    roundtower(p, {420, 470, 83, &concrete, gridwindows, 45}, seed);  // point 7
    mast(p, 375, 13, 0);
    // The round tower's crown of light.
    neonsign(p, 424, 92, 466, 102, neoncyan, seed);
    ridge(p, {0, 372, 120, 332, 260, 312, 380, 304, 500, 318, 640, 346}, seed);
    minedump(p, 470, 640, 372, 404);
    minedump(p, -60, 110, 386, 412);
    blocks(p, {
        {0, 50, 420, &sandstone, gridwindows, 35},
        {50, 120, 410, &brick, gridwindows, 35},
        {150, 230, 425, &sandstone, gridwindows, 35},
        {260, 330, 405, &brick, gridwindows, 35},
        {360, 430, 418, &sandstone, gridwindows, 35},
        {460, 540, 408, &brick, gridwindows, 35},
        {560, 639, 422, &sandstone, gridwindows, 35},
    }, seed);
    const int trees[] = {30, 135, 245, 345, 445, 550, 620};
    for (int x : trees)
        tree(p, x, 12, true, seed);
    street(p, 100, 90);
}

// Tokyo: the lattice tower with its deck, glass towers hung with lit signs,
// billboards on the roofs, under a sky tinted by the neon.
static void tokyo(Picture &p)
{
    unsigned seed = 0x70c;
    nightsky(p, {neonglow, 120, 300}, seed);
    farskyline(p, seed, 200, 300, farhaze, 8);
    farskyline(p, seed, 250, 360, farwall, 12);
    latticetower(p, 219, 44, seed);
    blocks(p, {
        {0, 28, 260, &concrete, gridwindows, 40},
        {30, 76, 135, &glass, gridwindows, 45},         // point 0
        {82, 124, 135, &glass, gridwindows, 45},        // point 1
        {126, 160, 280, &concrete, gridwindows, 40},
        {150, 186, 330, &glass, gridwindows, 45},
        {190, 250, 370, &concrete, gridwindows, 45},
        {252, 296, 320, &glass, gridwindows, 45},
        {300, 350, 173, &glass, gridwindows, 45},       // point 4
        {352, 372, 230, &concrete, gridwindows, 40},
        {376, 408, 173, &concrete, gridwindows, 45},    // point 5
        {410, 440, 109, &glass, gridwindows, 45},       // point 6
        {444, 462, 200, &concrete, gridwindows, 40},
        {464, 500, 111, &glass, gridwindows, 45},       // point 7
        {506, 524, 240, &concrete, gridwindows, 40},
        {524, 556, 201, &concrete, gridwindows, 45},    // point 8
        {560, 598, 140, &glass, gridwindows, 45},
        {600, 639, 202, &glass, gridwindows, 45},       // point 9
    }, seed);
    neonsign(p, 24, 150, 29, 230, neonpink, seed);
    neonsign(p, 125, 160, 130, 250, neoncyan, seed);
    neonsign(p, 296, 190, 301, 280, neonyellow, seed);
    neonsign(p, 370, 240, 376, 330, neonpink, seed);
    neonsign(p, 440, 130, 445, 220, neongreen, seed);
    neonsign(p, 500, 130, 505, 215, neoncyan, seed);
    neonsign(p, 556, 215, 561, 300, neonyellow, seed);
    neonsign(p, 566, 122, 592, 136, neonpink, seed);
    neonsign(p, 196, 338, 244, 352, neoncyan, seed);
    neonsign(p, 446, 186, 460, 198, neonyellow, seed);
    street(p, 90, 45);
}

Picture drawcity(int index)
{
    Picture p = newpicture(screenw, screenh, skyzenith);
    void (*const draw[cities])(Picture &) = {newyork, saopaulo, london, johannesburg, tokyo};
    draw[index](p);
    return p;
}
