// SPDX-License-Identifier: MIT
// The five cities seen from the street: a sky, a far skyline in
// silhouette, then the near buildings, each a list of blocks and details
// drawn by the routines below, and the pavement at the foot. People jump
// from the ten points of each city: every point stands on the roof row of a
// block, with open sky or the far skyline in the eight rows above it.
//
// Every building and every other user of random numbers draws from its own
// sequence, seeded from the city and from where it stands, so one
// building's draws never shift another's: changing one building changes
// only the pixels it covers.
#include <algorithm>

#include "gendata.h"

std::vector<Box> buildingboxes;
std::vector<Slope> slopes;

static int cityindex;          // the city being drawn
static int raisedbuilding = -1, raisedrows;

// A seed of its own for one consumer, from the city and up to three numbers
// that say where it stands.
static unsigned ownseed(int a, int b = 0, int c = 0)
{
    unsigned h = 0x9e3779b9u * (cityindex + 1);
    for (int v : {a, b, c}) {
        h = (h ^ (unsigned)v) * 0x85ebca6bu;
        h ^= h >> 13;
    }
    return h ? h : 1;
}

// The roof row of the building jump point k of this city stands on.
static int roofunder(int k)
{
    return suicidepoints[cityindex][k].y + spriteheight;
}

// The street: buildings stand on row footrow, their feet from plinthrow
// down in the street's shadow; from pavementrow down is the pavement, where
// the people land.
const int footrow = 464;
const int plinthrow = 459;
const int pavementrow = markrow;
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
static const Walls smogconcrete = {smogface, smoglit, smogshade, roofpale};
static const Walls smogconcretenear = {smognearface, smognearlit, smognearshade, roofpale};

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
    const unsigned *stops;  // zenith, two between, and the horizon
    int middle, low;        // the rows of the two stops between
    int stars;              // how many
};

// The sky: a gradient through its four stops, and stars that thin out
// towards the horizon.
static void sky(Picture &p, const Sky &s)
{
    verticalgradient(p, 0, s.middle, s.stops[0], s.stops[1]);
    verticalgradient(p, s.middle, s.low, s.stops[1], s.stops[2]);
    verticalgradient(p, s.low, footrow, s.stops[2], s.stops[3]);
    unsigned seed = ownseed(s.stars);
    for (int i = 0; i < s.stars; i++) {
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

// A full moon with a faint halo; shadow lays a dark bite on its side for a
// crescent (0 for none).
static void moon(Picture &p, int x, int y, int r, int shadow)
{
    glow(p, x, y, r * 3, moonshade, 8);
    disc(p, x, y, r, moonlight);
    disc(p, x + r / 3, y - r / 4, r / 4, moonshade);
    disc(p, x - r / 3, y + r / 3, r / 5, moonshade);
    if (shadow)
        disc(p, x + shadow, y - shadow / 2, r, get(p, x + 2 * r, y));
}

// Far towers in silhouette between rows highest and lowest, in two tones,
// a few small windows in each.
static void farskyline(Picture &p, int highest, int lowest, unsigned wall, unsigned other,
                       int lit)
{
    unsigned seed = ownseed(highest, lowest);
    for (int x = -randomto(seed, 20); x < screenw;) {
        int w = 10 + randomto(seed, 30);
        int top = highest + randomto(seed, lowest - highest);
        unsigned c = randomto(seed, 3) ? wall : other;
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
// at the foot a shop front. Lights go on floor by floor:
// some floors are busy, some dark. Its windows draw on a seed of its own,
// from where it stands; its roof may be raised (drawcity's test of that).
static void block(Picture &p, Block b)
{
    if ((int)buildingboxes.size() == raisedbuilding)
        b.roof -= raisedrows;
    buildingboxes.push_back({b.left, b.roof, b.right, b.bottom});
    unsigned seed = ownseed(b.left, b.right, b.bottom);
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
                box(p, b.left + 2, y, b.right - 2, y + pane.h - 1, windowdark);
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
            box(p, x, shoptop + 4, x + 6, plinthrow - 1,
                randomto(seed, 3) ? shopwindow : windowdark);
    }
}

static void blocks(Picture &p, const std::vector<Block> &list)
{
    for (const Block &b : list)
        block(p, b);
}

// The street's shadow along the foot of everything, pavement slabs, a
// lighter pool under each street lamp, the kerb and the road; the lamps
// themselves stand along the building line.
static void street(Picture &p, int lampstep, int lampfirst)
{
    const int slab = 16, pool = 10;
    box(p, 0, plinthrow, screenw - 1, footrow, plinth);
    box(p, 0, pavementrow, screenw - 1, kerbrow - 1, pavement);
    for (int x = lampfirst; x < screenw; x += lampstep)
        box(p, x - pool, pavementrow, x + pool, kerbrow - 1, pavementlit);
    for (int x = slab / 2; x < screenw; x += slab)
        box(p, x, pavementrow + 1, x, kerbrow - 1, pavementjoint);
    box(p, 0, kerbrow, screenw - 1, kerbrow + 1, kerb);
    box(p, 0, roadrow, screenw - 1, screenh - 1, road);
    for (int x = lampfirst; x < screenw; x += lampstep) {
        glow(p, x + 4, 428, 8, lamplight, 60);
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

// A thin mast with a white warning light at the tip.
static void mast(Picture &p, int x, int base, int tip)
{
    box(p, x, tip, x, base, steel);
    glow(p, x, tip, 3, beacon, 90);
    put(p, x, tip, beacon);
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
static void clocktower(Picture &p, int cx, int half, int clockrow, int tip)
{
    int r = half - 1;
    Block shaft = {cx - half, cx + half, clockrow + r + 4, &stone, tallwindows, 8};
    block(p, shaft);
    int stagetop = clockrow - r - 4, stagebottom = clockrow + r + 4;
    box(p, cx - half - 2, stagetop, cx + half + 2, stagebottom, stoneface);
    box(p, cx - half - 2, stagetop, cx - half - 2, stagebottom, stonelit);
    box(p, cx + half + 1, stagetop, cx + half + 2, stagebottom, stoneshade);
    glow(p, cx, clockrow, r + 3, clockface, 60);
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
    const int foot = plinthrow - 1;
    box(p, x, foot - 16, x + 5, foot, phonered);
    box(p, x + 1, foot - 12, x + 4, foot - 3, lamplight);
    box(p, x + 1, foot - 8, x + 4, foot - 8, phonered);
    box(p, x, foot - 17, x + 5, foot - 17, windowamber);
}

// A lit sign: a dark board with strokes of neon, like lettering, in its
// own glow. Tall boards hang on walls, wide ones stand on roofs.
static void neonsign(Picture &p, int left, int top, int right, int bottom, unsigned neon)
{
    const int reach = 3;
    unsigned seed = ownseed(left, top);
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
static void tags(Picture &p, int left, int right, int top)
{
    unsigned seed = ownseed(left, top);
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
    put(p, x, y + 4, beacon);
    put(p, x + 9, y - 3, windowpale);
}

// A street tree: trunk and a round canopy; in bloom if flowers is true,
// the blossom in clusters, lit on the upper left.
static void tree(Picture &p, int cx, int r, bool flowers)
{
    unsigned seed = ownseed(cx);
    box(p, cx, footrow - r, cx + 1, footrow, lamppost);
    int cy = footrow - r - r / 2;
    disc(p, cx, cy, r, treeleaf);
    if (!flowers)
        return;
    const int clusters = 2 * r, cluster = 2;
    for (int i = 0; i < clusters; i++) {
        int x = randomto(seed, 2 * (r - cluster) + 1) - (r - cluster);
        int y = randomto(seed, 2 * (r - cluster) + 1) - (r - cluster);
        if (x * x + y * y > (r - cluster) * (r - cluster))
            continue;
        disc(p, cx + x, cy + y, cluster, jacaranda);
        if (x < 0 && y < 0)
            disc(p, cx + x - 1, cy + y - 1, cluster - 1, jacarandalit);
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
static void ridge(Picture &p, const std::vector<int> &crest)
{
    unsigned seed = ownseed(crest[1]);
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
                put(p, x, y, randomto(seed, 4) ? windowdim : windowamber);
        }
}

// A flat-topped dump of pale sand from the old mines, far off, lit from the
// left, its slopes smooth.
static void minedump(Picture &p, int left, int right, int top, int foot)
{
    int slope = (foot - top) * 2;
    const int outline[] = {left, foot, left + slope, top, right - slope, top, right, foot};
    const int lit[] = {left, foot, left + slope, top, (left + right) / 2, top, left + slope, foot};
    smoothtwotone(p, outline, 4, lit, 4, dumpshade, dumpsand);
    slopes.push_back({left, foot, left + slope, top});
    slopes.push_back({right, foot, right - slope, top});
}

// A lattice tower in red and white bands: four legs flaring out to the
// street and parting in an arch, crossed braces between them, a deck of lit
// windows, a slimmer lattice above it, a small top deck and the antenna.
static void latticetower(Picture &p, int cx, int deck)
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
    block(p, {cx - 7, cx + 7, topdeck, &glass, gridwindows, 30, topdeck + 6});
    box(p, cx - 1, 2, cx, topdeck - 1, towerwhite);
    box(p, cx - 1, 8, cx, 11, towerred);
    glow(p, cx, 1, 3, beacon, 100);
    box(p, cx - 1, 0, cx, 1, beacon);
    block(p, {cx - deckhalf, cx + deckhalf, deck, &glass, bandwindows, 45, deck + deckheight});
}

// Low mist over the streets, from row top down to the street's shadow:
// pale high at its top and paler low towards the street lights. Its top
// billows up and down by as many as swell rows, column by column, and it
// lies there at once at its full strength, so that nothing of the picture
// is left half-way between the night and the mist.
struct Mist {
    int top, swell;
    unsigned high, low;  // its colour at the top and down at the street
    int strength;        // out of 256
};

static void mist(Picture &p, const Mist &m)
{
    const int smooth = 12, bottom = plinthrow - 1;
    unsigned seed = ownseed(m.top, m.swell);
    std::vector<int> wander(screenw + 2 * smooth);
    int h = 0;
    for (int &w : wander) {
        h = std::clamp(h + randomto(seed, 5) - 2, -m.swell, m.swell);
        w = h;
    }
    for (int x = 0; x < screenw; x++) {
        int sum = 0;
        for (int k = 0; k <= 2 * smooth; k++)
            sum += wander[x + k];
        int top = m.top + sum / (2 * smooth + 1);
        for (int y = top; y <= bottom; y++) {
            unsigned c = mix(m.high, m.low, y - top, bottom - top);
            put(p, x, y, mix(get(p, x, y), c, m.strength, 256));
        }
    }
}

// Turns a block into a round tower: its wall falls into shade towards the
// right and catches the light at the left, windows and all left lit.
static void roundtower(Picture &p, const Block &b)
{
    block(p, b);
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

// New York: a deep blue night, art-deco towers stepping back to spires and
// crowns, water tanks on the lower roofs, a full moon.
static void newyork(Picture &p)
{
    sky(p, {newyorksky, 180, 360, 240});
    moon(p, 215, 70, 11, 0);
    farskyline(p, 200, 300, farnight, farnightnear, 3);
    farskyline(p, 260, 380, farnightnear, farnight, 5);
    blocks(p, {
        {0, 24, 300, &brick, gridwindows, 10},
        {14, 72, 190, &stone, tallwindows, 12},
        {26, 60, roofunder(0), &stone, tallwindows, 14},
        // the tower with the mast, stepping back four times
        {74, 126, 170, &stone, tallwindows, 12},
        {82, 118, 120, &stone, tallwindows, 12},
        {90, 110, 78, &stone, tallwindows, 12},
        {95, 105, 56, &stone, tallwindows, 16},
        {128, 196, 160, &brick, gridwindows, 11},
        {146, 182, roofunder(1), &glass, gridwindows, 12},
        {198, 220, 236, &brick, gridwindows, 11},
        {222, 248, roofunder(2), &brick, gridwindows, 11},
        {250, 276, roofunder(3), &stone, tallwindows, 12},
        {278, 318, 96, &stone, tallwindows, 12},
        {284, 312, roofunder(4), &stone, tallwindows, 14},
        {322, 358, roofunder(5), &glass, gridwindows, 12},
        {362, 398, roofunder(6), &brick, gridwindows, 11},
        // the spired tower
        {402, 432, 190, &stone, tallwindows, 11},
        {406, 428, 140, &stone, tallwindows, 12},
        {474, 510, roofunder(8), &stone, tallwindows, 12},
        // the tower with the crown
        {516, 580, 220, &stone, tallwindows, 11},
        {528, 568, 120, &stone, tallwindows, 14},
        {584, 600, 280, &brick, gridwindows, 11},
        {600, 639, roofunder(9), &glass, gridwindows, 12},
    });
    box(p, 98, 44, 102, 55, stonelit);
    box(p, 99, 32, 101, 43, steel);
    mast(p, 100, 31, 16);
    spire(p, 417, 139, 60, 11);
    mast(p, 417, 60, 42);
    crown(p, 528, 568, 119, 26);
    watertower(p, 12, 300);
    watertower(p, 244, roofunder(2));
    watertower(p, 190, 160);
    watertower(p, 588, 280);
    mist(p, {316, 10, newyorkhaze, newyorkhazelow, 196});
    // The nearest block stands out of the steam, its roof above it.
    block(p, {426, 470, roofunder(7), &brick, gridwindows, 12});
    watertower(p, 458, roofunder(7));
    street(p, 96, 40);
}

// Sao Paulo: concrete slabs packed to the horizon, pale in the golden smog
// of a city that never sleeps, dark ribbon windows, black letters up their
// tops, masts with their lights, a helicopter.
static void saopaulo(Picture &p)
{
    sky(p, {saopaulosky, 90, 180, 0});
    farskyline(p, 150, 260, farsmog, farsmognear, 6);
    farskyline(p, 220, 320, farsmognear, farsmog, 8);
    const Walls *c = &smogconcrete;
    blocks(p, {
        {0, 40, 250, c, bandwindows, 12},
        {36, 70, 180, c, gridwindows, 12},
        {72, 96, 230, c, bandwindows, 12},
        {96, 126, roofunder(0), c, bandwindows, 14},
        {128, 160, 120, c, bandwindows, 12},
        {160, 194, roofunder(1), c, gridwindows, 14},
        {196, 252, roofunder(2), c, bandwindows, 14},  // point 3 stands on it too
        {254, 290, 170, c, gridwindows, 12},
        {290, 330, 230, c, bandwindows, 14},
        {330, 352, 110, c, bandwindows, 12},
        {354, 380, roofunder(4), c, gridwindows, 14},
        {382, 394, 200, c, bandwindows, 10},
        {394, 420, roofunder(5), c, bandwindows, 14},
        {422, 450, 90, c, bandwindows, 12},
        {450, 474, 240, c, gridwindows, 12},
        {474, 500, roofunder(6), c, bandwindows, 14},
        {502, 530, roofunder(7), c, gridwindows, 14},
        {532, 548, 150, c, bandwindows, 12},
        {548, 580, roofunder(8), c, bandwindows, 14},
        {582, 610, roofunder(9), c, gridwindows, 14},
        {610, 639, 200, c, bandwindows, 12},
    });
    // The lower slabs in front, packed along the street.
    c = &smogconcretenear;
    blocks(p, {
        {0, 34, 360, c, bandwindows, 15},
        {64, 100, 330, c, gridwindows, 14},
        {236, 282, 350, c, bandwindows, 15},
        {318, 360, 372, c, gridwindows, 14},
        {420, 462, 340, c, bandwindows, 15},
        {500, 540, 366, c, gridwindows, 14},
        {604, 639, 344, c, bandwindows, 15},
    });
    tags(p, 131, 157, 123);
    tags(p, 333, 349, 113);
    tags(p, 425, 447, 93);
    tags(p, 210, 236, 29);
    tags(p, 39, 67, 183);
    mast(p, 224, 25, 2);
    mast(p, 436, 89, 30);
    mast(p, 540, 149, 110);
    mast(p, 60, 179, 150);
    tags(p, 240, 278, 353);
    tags(p, 424, 458, 343);
    helicopter(p, 300, 70);
    street(p, 110, 50);
}

// London: a twin-towered hall, the great dome, the clock tower with its lit
// face, terraces of brick with their chimneys, and a pale mist rising from
// the river under a night sky.
static void london(Picture &p)
{
    sky(p, {londonsky, 140, 280, 180});
    moon(p, 60, 50, 10, 5);
    farskyline(p, 250, 330, farnight, farnightnear, 3);
    farskyline(p, 290, 380, farnightnear, farnight, 5);
    blocks(p, {
        {0, 30, 238, &brick, sashwindows, 12},
        {30, 100, 200, &stone, sashwindows, 11},
        // the hall between its two towers
        {108, 132, roofunder(0), &stone, tallwindows, 10},
        {130, 148, roofunder(9), &stone, tallwindows, 11},
        {148, 166, 54, &stone, tallwindows, 10},
        {142, 170, roofunder(1), &stone, blankwall, 0, 53},  // the gallery
        {170, 188, 200, &stone, sashwindows, 11},
        {190, 216, roofunder(2), &stone, sashwindows, 11},
        {214, 294, 200, &stone, sashwindows, 11},
        {296, 322, roofunder(3), &stone, sashwindows, 11},
        {324, 340, 240, &brick, sashwindows, 11},
        {340, 362, roofunder(4), &glass, gridwindows, 12},
        {362, 382, 200, &stone, sashwindows, 11},
        {382, 440, 260, &stone, tallwindows, 11},
        {512, 546, roofunder(7), &glass, gridwindows, 11},
    });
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
    clocktower(p, 411, 12, 96, 8);
    // The terraces, house by house, roofs a row or two apart.
    const int houses[][3] = {
        {440, 458, 232}, {458, 478, roofunder(5)}, {478, 498, 232}, {498, 512, 231},
        {512, 532, 232}, {532, 550, 232}, {550, 570, roofunder(6)}, {570, 590, 232},
        {590, 602, 231}, {602, 622, roofunder(8)}, {622, 639, 232}};
    for (const auto &h : houses) {
        block(p, {h[0], h[1], h[2], &brick, sashwindows, 14});
        chimneys(p, h[1] - 6, h[2]);
    }
    mist(p, {300, 8, londonmist, londonmistlow, 200});
    phonebox(p, 470);
    phonebox(p, 34);
    street(p, 100, 60);
}

// Johannesburg at dawn under a clear highveld sky: towers dark on the crest
// of the ridge, the telecom tower with its two platforms, the round tower
// with its crown of light, pale mine dumps and jacarandas in bloom along
// the street.
static void johannesburg(Picture &p)
{
    sky(p, {johannesburgsky, 120, 300, 0});
    farskyline(p, 280, 360, fardawn, mix(fardawn, johannesburgsky[3], 1, 3), 4);
    blocks(p, {
        {30, 76, roofunder(0), &glass, gridwindows, 12},
        {90, 134, roofunder(1), &concrete, gridwindows, 12},
        {136, 160, roofunder(2), &glass, gridwindows, 12},
        {166, 196, 120, &sandstone, gridwindows, 11},
        {204, 240, roofunder(3), &concrete, bandwindows, 12},
        {246, 288, roofunder(4), &glass, tallwindows, 14},
        {292, 330, 110, &concrete, gridwindows, 11},
        // the telecom tower: shaft, lower platform, top pod
        {371, 379, 40, &concrete, blankwall, 0},
        {354, 392, roofunder(6), &concrete, gridwindows, 20, 94},
        {358, 390, roofunder(5), &concrete, gridwindows, 20, 30},
        {364, 386, 30, &concrete, blankwall, 0, 40},
        {480, 520, 160, &sandstone, gridwindows, 11},
        {530, 566, roofunder(8), &glass, gridwindows, 12},
        {576, 620, roofunder(9), &glass, gridwindows, 12},
        {620, 639, 180, &sandstone, gridwindows, 11},
    });
    roundtower(p, {420, 470, roofunder(7), &concrete, gridwindows, 14});
    mast(p, 375, 13, 0);
    // The round tower's crown of light.
    neonsign(p, 424, 92, 466, 102, neonwhite);
    ridge(p, {0, 372, 120, 332, 260, 312, 380, 304, 500, 318, 640, 346});
    minedump(p, 470, 640, 372, 404);
    minedump(p, -60, 110, 386, 412);
    blocks(p, {
        {0, 50, 420, &sandstone, gridwindows, 12},
        {50, 120, 410, &brick, gridwindows, 12},
        {150, 230, 425, &sandstone, gridwindows, 12},
        {260, 330, 405, &brick, gridwindows, 12},
        {360, 430, 418, &sandstone, gridwindows, 12},
        {460, 540, 408, &brick, gridwindows, 12},
        {560, 639, 422, &sandstone, gridwindows, 12},
    });
    mist(p, {330, 8, johannesburgmist, johannesburgmistlow, 190});
    const int trees[] = {30, 135, 245, 345, 445, 550, 620};
    for (int x : trees)
        tree(p, x, 12, true);
    street(p, 100, 90);
}

// Tokyo: the lattice tower with its deck, glass towers hung with lit signs,
// billboards on the roofs, under a night sky tinted by the signs.
static void tokyo(Picture &p)
{
    sky(p, {tokyosky, 120, 300, 120});
    farskyline(p, 200, 300, farnight, farnightnear, 4);
    farskyline(p, 250, 360, farnightnear, farnight, 6);
    latticetower(p, 219, roofunder(2));  // point 3 stands on its deck too
    blocks(p, {
        {0, 28, 260, &concrete, gridwindows, 12},
        {30, 76, roofunder(0), &glass, gridwindows, 14},
        {82, 124, roofunder(1), &glass, gridwindows, 14},
        {126, 160, 280, &concrete, gridwindows, 12},
        {150, 186, 330, &glass, gridwindows, 14},
        {190, 250, 370, &concrete, gridwindows, 14},
        {252, 296, 320, &glass, gridwindows, 14},
        {300, 350, roofunder(4), &glass, gridwindows, 14},
        {352, 372, 230, &concrete, gridwindows, 12},
        {376, 408, roofunder(5), &concrete, gridwindows, 14},
        {410, 440, roofunder(6), &glass, gridwindows, 14},
        {444, 462, 200, &concrete, gridwindows, 12},
        {464, 500, roofunder(7), &glass, gridwindows, 14},
        {506, 524, 240, &concrete, gridwindows, 12},
        {524, 556, roofunder(8), &concrete, gridwindows, 14},
        {560, 598, 140, &glass, gridwindows, 14},
        {600, 639, roofunder(9), &glass, gridwindows, 14},
    });
    neonsign(p, 24, 150, 29, 230, neonamber);
    neonsign(p, 125, 160, 130, 250, neonwhite);
    neonsign(p, 296, 190, 301, 280, neonyellow);
    neonsign(p, 370, 240, 376, 330, neonamber);
    neonsign(p, 440, 130, 445, 220, neongold);
    neonsign(p, 500, 130, 505, 215, neonwhite);
    neonsign(p, 556, 215, 561, 300, neonyellow);
    neonsign(p, 566, 122, 592, 136, neonamber);
    neonsign(p, 196, 338, 244, 352, neonwhite);
    neonsign(p, 446, 186, 460, 198, neongold);
    mist(p, {316, 10, tokyohaze, tokyohazelow, 196});
    street(p, 90, 45);
}

Picture drawcity(int index, int raised, int rows)
{
    cityindex = index;
    raisedbuilding = raised;
    raisedrows = rows;
    buildingboxes.clear();
    slopes.clear();
    Picture p = newpicture(screenw, screenh, skyzenith);
    void (*const draw[cities])(Picture &) = {newyork, saopaulo, london, johannesburg, tokyo};
    draw[index](p);
    return p;
}
