// SPDX-License-Identifier: MIT
// The committed data files, loaded the way the game loads them: sizes and
// sprite cells, the see-through pink, the five landmark colours of the world
// map at every colour depth the game may run in, the roofs under every jump
// point, the city lights the trail shows against, the pavement the people
// land on, and the three sounds. Also the generator itself: one building
// changed leaves every other building's pixels alone.
#include <allegro.h>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <complex>
#include <functional>
#include <numeric>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "machine.h"
#include "gendata.h"

namespace {

std::string datafile(const std::string &name)
{
    return std::string(DATADIR) + "/" + name;
}

class AllegroWithoutDisplay : public ::testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
    }
};
::testing::Environment *const allegro =
    ::testing::AddGlobalTestEnvironment(new AllegroWithoutDisplay);

// A picture loaded at the given depth, as the game loads it after
// set_color_depth; freed when the test ends.
struct Loaded {
    BITMAP *bmp;
    Loaded(const std::string &name, int depth)
    {
        set_color_depth(depth);
        set_color_conversion(COLORCONV_TOTAL);
        bmp = load_bitmap(datafile(name).c_str(), nullptr);
    }
    ~Loaded()
    {
        if (bmp)
            destroy_bitmap(bmp);
    }
    int at(int x, int y) const { return getpixel(bmp, x, y); }
    // 0xRRGGBB of a pixel, whatever the depth.
    unsigned rgb(int x, int y) const
    {
        int d = bitmap_color_depth(bmp), c = at(x, y);
        return (getr_depth(d, c) << 16) | (getg_depth(d, c) << 8) | getb_depth(d, c);
    }
};

const int depths[] = {32, 24, 16, 15};

std::vector<unsigned char> readfile(const std::string &path)
{
    std::vector<unsigned char> bytes;
    FILE *f = std::fopen(path.c_str(), "rb");
    if (!f)
        return bytes;
    int c;
    while ((c = std::fgetc(f)) != EOF)
        bytes.push_back(c);
    std::fclose(f);
    return bytes;
}

unsigned le(const std::vector<unsigned char> &b, int at, int n)
{
    unsigned v = 0;
    for (int i = n - 1; i >= 0; i--)
        v = v << 8 | b[at + i];
    return v;
}

// Luminance of 0xRRGGBB, as the eye weighs the three channels.
double luminance(unsigned c)
{
    return 0.299 * (c >> 16 & 255) + 0.587 * (c >> 8 & 255) + 0.114 * (c & 255);
}

const char *const placenames[cities] = {"New York", "Sao Paulo", "London", "Johannesburg",
                                        "Tokyo"};

// --- Pictures ------------------------------------------------------------

TEST(Pictures, AreUncompressed24BitFilesOfTheirSizes)
{
    for (int i = 0; i < picturecount; i++) {
        const Datafile &s = datafiles[i];
        SCOPED_TRACE(s.name);
        std::vector<unsigned char> b = readfile(datafile(s.name));
        ASSERT_GE(b.size(), 54u);
        EXPECT_EQ(b[0], 'B');
        EXPECT_EQ(b[1], 'M');
        EXPECT_EQ(le(b, 28, 2), 24u) << "bits per pixel";
        EXPECT_EQ(le(b, 30, 4), 0u) << "compression";
        for (int depth : depths) {
            Loaded p(s.name, depth);
            ASSERT_NE(p.bmp, nullptr) << "depth " << depth;
            EXPECT_EQ(p.bmp->w, s.w);
            EXPECT_EQ(p.bmp->h, s.h);
        }
    }
}

// An icon as libpng reads it: 0xAARRGGBB pixels, row by row; empty if
// libpng refused the file.
struct Png {
    int w = 0, h = 0;
    std::vector<unsigned> px;
    unsigned alpha(int x, int y) const { return px[y * w + x] >> 24; }
};

Png loadpng(const std::string &path)
{
    Png p;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return p;
    image.format = PNG_FORMAT_BGRA;  // little-endian 0xAARRGGBB words
    std::vector<unsigned> px(image.width * image.height);
    if (png_image_finish_read(&image, nullptr, px.data(), 0, nullptr)) {
        p.w = image.width;
        p.h = image.height;
        p.px = px;
    }
    png_image_free(&image);
    return p;
}

// Every size the desktop's icon theme asks for: a square RGBA picture,
// see-through in its corners, with a smoothed edge, and every colour of
// the hero's still cell in it.
TEST(Pictures, IconsAtEverySizeAreSeeThroughRoundTheHero)
{
    Loaded hero(datafiles[herofile].name, 32);
    ASSERT_NE(hero.bmp, nullptr);
    std::set<unsigned> herocolours;
    for (int y = 0; y < 8; y++)
        for (int x = 8; x < 16; x++)
            if (hero.at(x, y) != bitmap_mask_color(hero.bmp))
                herocolours.insert(hero.rgb(x, y));
    ASSERT_GE(herocolours.size(), 4u);

    for (int size : {16, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        std::string name = std::to_string(size) + "x" + std::to_string(size) + ".png";
        std::vector<unsigned char> b = readfile(std::string(ICONDIR) + "/" + name);
        ASSERT_GE(b.size(), 26u);
        EXPECT_EQ(b[25], 6) << "colour type: red, green, blue and alpha";
        Png icon = loadpng(std::string(ICONDIR) + "/" + name);
        ASSERT_EQ(icon.w, size) << "libpng could not read " << name;
        ASSERT_EQ(icon.h, size);
        for (int x : {0, size - 1})
            for (int y : {0, size - 1})
                EXPECT_EQ(icon.alpha(x, y), 0u) << "corner " << x << "," << y;
        EXPECT_EQ(icon.alpha(size / 2, size / 2), 255u);
        int partly = 0;
        std::set<unsigned> solid;
        for (unsigned c : icon.px) {
            partly += (c >> 24) > 0 && (c >> 24) < 255;
            if (c >> 24 == 255)
                solid.insert(c & 0xffffff);
        }
        EXPECT_GT(partly, size / 2) << "an edge smoothed all the way round";
        for (unsigned c : herocolours)
            EXPECT_TRUE(solid.count(c)) << std::hex << "hero colour " << c << " missing";
    }
}

// --- Sprites -------------------------------------------------------------

// Which pixels of a cell are drawn (not the mask colour), row by row.
std::string cellshape(const Loaded &p, int cellx, int celly)
{
    std::string shape;
    for (int y = 0; y < spriteheight; y++)
        for (int x = 0; x < spritewidth; x++)
            shape += p.at(spritewidth * cellx + x, spriteheight * celly + y) ==
                             bitmap_mask_color(p.bmp)
                         ? '.'
                         : '#';
    return shape;
}

int drawn(const std::string &shape)
{
    return std::count(shape.begin(), shape.end(), '#');
}

TEST(Sprites, HeroHasSixDistinctCellsWithSeeThroughAroundTheFigure)
{
    Loaded hero(datafiles[herofile].name, 32);
    ASSERT_NE(hero.bmp, nullptr);
    std::set<std::string> shapes;
    for (int row = 0; row < herorows; row++)
        for (int col = 0; col < herocolumns; col++) {
            SCOPED_TRACE(testing::Message() << "cell " << col << "," << row);
            std::string shape = cellshape(hero, col, row);
            EXPECT_GE(drawn(shape), 14) << "too little figure to read";
            // Most of the cell is lit and rimmed: its corners stay see-through.
            EXPECT_LE(drawn(shape), 52) << "not enough see-through round it";
            for (int corner : {0, spritewidth - 1, spritewidth * (spriteheight - 1),
                               spritewidth * spriteheight - 1})
                EXPECT_EQ(shape[corner], '.') << "corner " << corner;
            shapes.insert(shape);
        }
    EXPECT_EQ(shapes.size(), 6u) << "left, still and right, rising and diving, all differ";
    // Facing left and facing right are mirror images of each other.
    for (int row = 0; row < 2; row++)
        for (int y = 0; y < 8; y++)
            for (int x = 0; x < 8; x++)
                EXPECT_EQ(hero.at(x, 8 * row + y), hero.at(16 + 7 - x, 8 * row + y))
                    << "row " << row << " pixel " << x << "," << y;
}

// The light pixels of a cell: the figure itself, without its rim or glow.
std::set<int> figure(const Loaded &p, int cellx, int celly)
{
    std::set<int> light;
    for (int y = 0; y < spriteheight; y++)
        for (int x = 0; x < spritewidth; x++) {
            unsigned c = p.rgb(spritewidth * cellx + x, spriteheight * celly + y);
            if (c != maskpink && c != spriterim && c != personrim && c != caughtrim &&
                c != caughtglow)
                light.insert(y * spritewidth + x);
        }
    return light;
}

// Four falling poses and the caught one, each a figure with see-through
// round it; no two falling poses are near-copies: each pair differs in at
// least ten pixels of the figure, enough to tell them apart at one screen
// pixel a pixel.
TEST(Sprites, PeopleHaveFourClearlyDifferentFallingPosesAndACaughtOne)
{
    Loaded people(datafiles[peoplefile].name, 32);
    ASSERT_NE(people.bmp, nullptr);
    std::set<std::string> shapes;
    for (int k = 0; k < peoplecells; k++) {
        std::string shape = cellshape(people, k, 0);
        EXPECT_GE(drawn(shape), 12) << "cell " << k;
        EXPECT_LE(drawn(shape), 44) << "cell " << k << ": not enough see-through round it";
        shapes.insert(shape);
    }
    EXPECT_EQ(shapes.size(), 5u) << "every pose has its own outline";
    for (int a = 0; a < poses; a++)
        for (int b = a + 1; b < poses; b++) {
            std::set<int> fa = figure(people, a, 0), fb = figure(people, b, 0), both;
            std::set_intersection(fa.begin(), fa.end(), fb.begin(), fb.end(),
                                  std::inserter(both, both.begin()));
            EXPECT_GE(fa.size() + fb.size() - 2 * both.size(), 10u)
                << "poses " << a << " and " << b << " nearly alike";
        }
}

// Every figure is closed in its dark rim: a light pixel never touches the
// see-through around it, or the cell's edge, along a side. Only the caught
// person's glow stands outside the rim.
TEST(Sprites, EveryFigureIsClosedInItsRim)
{
    struct Sheet {
        const char *name;
        int columns, rows;
    } sheets[] = {{datafiles[herofile].name, herocolumns, herorows},
                  {datafiles[peoplefile].name, peoplecells, 1}};
    for (const Sheet &sheet : sheets) {
        Loaded p(sheet.name, 32);
        ASSERT_NE(p.bmp, nullptr);
        for (int y = 0; y < spriteheight * sheet.rows; y++)
            for (int x = 0; x < spritewidth * sheet.columns; x++) {
                unsigned c = p.rgb(x, y);
                if (c == maskpink || c == spriterim || c == personrim || c == caughtrim ||
                    c == caughtglow)
                    continue;
                const int sides[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
                for (const auto &d : sides) {
                    int nx = x + d[0], ny = y + d[1];
                    bool outside = nx / spritewidth != x / spritewidth ||
                                   ny / spriteheight != y / spriteheight || nx < 0 || ny < 0;
                    EXPECT_TRUE(!outside && p.rgb(nx, ny) != maskpink)
                        << sheet.name << " pixel " << x << "," << y << " shows its edge";
                }
            }
    }
}

// Only pixels meant as see-through turn into the mask colour, at every
// depth: a near-pink would vanish once cut to 16 or 15 bits.
TEST(Sprites, MaskColourIsExactPinkAndOnlyThere)
{
    for (const char *name : {datafiles[herofile].name, datafiles[peoplefile].name}) {
        Loaded truecolour(name, 32);
        ASSERT_NE(truecolour.bmp, nullptr);
        int pink = 0;
        for (int y = 0; y < truecolour.bmp->h; y++)
            for (int x = 0; x < truecolour.bmp->w; x++)
                pink += truecolour.rgb(x, y) == maskpink;
        EXPECT_GT(pink, 0) << name;
        for (int depth : depths) {
            SCOPED_TRACE(testing::Message() << name << " at " << depth << " bits");
            Loaded p(name, depth);
            ASSERT_NE(p.bmp, nullptr);
            for (int y = 0; y < p.bmp->h; y++)
                for (int x = 0; x < p.bmp->w; x++)
                    EXPECT_EQ(p.at(x, y) == bitmap_mask_color(p.bmp),
                              truecolour.rgb(x, y) == maskpink)
                        << "pixel " << x << "," << y;
        }
    }
}

// The light pixels of a cell: luminance 100 or more.
int lightpixels(const Loaded &p, int cellx, int celly)
{
    int n = 0;
    for (int y = 0; y < spriteheight; y++)
        for (int x = 0; x < spritewidth; x++) {
            unsigned c = p.rgb(spritewidth * cellx + x, spriteheight * celly + y);
            n += c != maskpink && luminance(c) >= 100;
        }
    return n;
}

double distance(unsigned a, unsigned b)
{
    double dr = int(a >> 16 & 255) - int(b >> 16 & 255), dg = int(a >> 8 & 255) - int(b >> 8 & 255),
           db = int(a & 255) - int(b & 255);
    return std::sqrt(dr * dr + dg * dg + db * db);
}

// The colours of a sheet's cell, see-through left out.
std::set<unsigned> cellcolours(const Loaded &p, int cellx, int celly)
{
    std::set<unsigned> colours;
    for (int y = 0; y < spriteheight; y++)
        for (int x = 0; x < spritewidth; x++) {
            unsigned c = p.rgb(spritewidth * cellx + x, spriteheight * celly + y);
            if (c != maskpink)
                colours.insert(c);
        }
    return colours;
}

// The shirts: the colours that only one falling pose wears.
std::set<unsigned> shirtcolours(const Loaded &people)
{
    std::set<unsigned> shirts;
    for (int k = 0; k < poses; k++)
        for (unsigned c : cellcolours(people, k, 0)) {
            bool elsewhere = false;
            for (int j = 0; j < poses; j++)
                elsewhere = elsewhere || (j != k && cellcolours(people, j, 0).count(c));
            if (!elsewhere)
                shirts.insert(c);
        }
    return shirts;
}

// The hero is found first: every cell holds 28 light pixels or more (more
// than any falling person), and each light colour of it is its own: 60 or
// more apart (RGB distance) from every colour of the caught person, 80 or
// more from every shirt.
TEST(Sprites, HeroIsTheLightestFigureInColoursOfItsOwn)
{
    Loaded hero(datafiles[herofile].name, 32), people(datafiles[peoplefile].name, 32);
    ASSERT_NE(hero.bmp, nullptr);
    ASSERT_NE(people.bmp, nullptr);
    int brightestperson = 0;
    for (int k = 0; k < poses; k++)
        brightestperson = std::max(brightestperson, lightpixels(people, k, 0));
    std::set<unsigned> light;
    for (int row = 0; row < herorows; row++)
        for (int col = 0; col < herocolumns; col++) {
            int n = lightpixels(hero, col, row);
            EXPECT_GE(n, 28) << "cell " << col << "," << row;
            EXPECT_GT(n, brightestperson) << "cell " << col << "," << row;
            for (unsigned c : cellcolours(hero, col, row))
                if (luminance(c) >= 100)
                    light.insert(c);
        }
    std::set<unsigned> caughtcolours = cellcolours(people, caught, 0), shirts = shirtcolours(people);
    ASSERT_FALSE(light.empty());
    ASSERT_EQ(shirts.size(), size_t(poses)) << "each pose its own shirt";
    for (unsigned h : light) {
        for (unsigned c : caughtcolours)
            EXPECT_GE(distance(h, c), 60) << std::hex << "hero " << h << " near caught " << c;
        for (unsigned c : shirts)
            EXPECT_GE(distance(h, c), 80) << std::hex << "hero " << h << " near shirt " << c;
    }
}

// The hero's outline is two-fold, a dark rim round a light figure, and one
// of the two stands out wherever it flies: against every pixel of every
// city's play area (rows 0 to 464) and every city patch of the map, either
// every rim colour or every light colour lies 60 or more in luminance away.
TEST(Sprites, HeroEdgeStandsOutOnEveryCityAndEveryMapPatch)
{
    Loaded hero(datafiles[herofile].name, 32), map(datafiles[worldmapfile].name, 32);
    ASSERT_NE(hero.bmp, nullptr);
    ASSERT_NE(map.bmp, nullptr);
    double rimlightest = 0, figuredarkest = 255;
    for (int row = 0; row < herorows; row++)
        for (int col = 0; col < herocolumns; col++)
            for (unsigned c : cellcolours(hero, col, row)) {
                if (luminance(c) < 100)
                    rimlightest = std::max(rimlightest, luminance(c));
                else
                    figuredarkest = std::min(figuredarkest, luminance(c));
            }
    auto standsout = [&](double ground) {
        return ground - rimlightest >= 60 || figuredarkest - ground >= 60;
    };
    for (int k = 0; k < cities; k++) {
        unsigned patch = map.rgb(landmarks[k].x, landmarks[k].y);
        EXPECT_TRUE(standsout(luminance(patch))) << placenames[k] << "'s patch " << std::hex << patch;
        const char *name = datafiles[city1file + k].name;
        Loaded pic(name, 32);
        ASSERT_NE(pic.bmp, nullptr) << name;
        int lost = 0, firstx = -1, firsty = -1;
        for (int y = 0; y <= maxy + spriteheight - 1; y++)
            for (int x = 0; x < screenwidth; x++)
                if (!standsout(luminance(pic.rgb(x, y))) && lost++ == 0)
                    firstx = x, firsty = y;
        EXPECT_EQ(lost, 0) << name << ": the hero's edge is lost first at " << firstx << "," << firsty;
    }
}

// --- World map -----------------------------------------------------------

// Pixels of the same value joined to (x, y), corners included.
int regionsize(const Loaded &p, int x, int y)
{
    int value = p.at(x, y), w = p.bmp->w, h = p.bmp->h, n = 0;
    std::vector<char> seen(w * h, 0);
    std::vector<int> todo = {y * w + x};
    seen[y * w + x] = 1;
    while (!todo.empty()) {
        int at = todo.back();
        todo.pop_back();
        n++;
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++) {
                int nx = at % w + dx, ny = at / w + dy;
                if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[ny * w + nx] ||
                    p.at(nx, ny) != value)
                    continue;
                seen[ny * w + nx] = 1;
                todo.push_back(ny * w + nx);
            }
    }
    return n;
}

// At each depth: five different, non-black landmark colours; each city a
// single patch of its colour holding the 9x9 square round its landmark; no
// pixel elsewhere on the map of any of the five.
TEST(Worldmap, LandmarkColoursNameOnlyTheirCityAtEveryDepth)
{
    for (int depth : depths) {
        SCOPED_TRACE(testing::Message() << depth << " bits");
        Loaded map(datafiles[worldmapfile].name, depth);
        ASSERT_NE(map.bmp, nullptr);
        std::vector<int> colours;
        for (int k = 0; k < cities; k++) {
            const Point &l = landmarks[k];
            SCOPED_TRACE(placenames[k]);
            int c = map.at(l.x, l.y);
            EXPECT_NE(c, makecol_depth(depth, 0, 0, 0)) << "black is the band round the map";
            for (int prev : colours)
                EXPECT_NE(c, prev) << "shares its colour with an earlier city";
            colours.push_back(c);
            for (int dy = -4; dy <= 4; dy++)
                for (int dx = -4; dx <= 4; dx++)
                    EXPECT_EQ(map.at(l.x + dx, l.y + dy), c) << "offset " << dx << "," << dy;
        }
        std::vector<int> count(cities, 0);
        for (int y = 0; y < map.bmp->h; y++)
            for (int x = 0; x < map.bmp->w; x++)
                for (int k = 0; k < cities; k++)
                    count[k] += map.at(x, y) == colours[k];
        for (int k = 0; k < cities; k++)
            EXPECT_EQ(count[k], regionsize(map, landmarks[k].x, landmarks[k].y))
                << placenames[k] << "'s colour shows away from its patch";
    }
}

// The corner where the place's name and state are written stays dark sea.
TEST(Worldmap, NameCornerIsCalmDarkSea)
{
    Loaded map(datafiles[worldmapfile].name, 32);
    ASSERT_NE(map.bmp, nullptr);
    for (int y = calmtop; y <= calmbottom; y++)
        for (int x = calmleft; x < mapwidth; x++) {
            unsigned c = map.rgb(x, y);
            ASSERT_LE(std::max({c >> 16 & 255, c >> 8 & 255, c & 255}), 64u)
                << "pixel " << x << "," << y;
        }
}

// The hero reads on every city: each colour of the sprite, the light figure
// and its dark rim alike, lies at least 50 steps of luminance from every
// city's patch, so the whole outline shows where the player means to land.
TEST(Worldmap, HeroStandsOutOnEveryCityPatch)
{
    Loaded map(datafiles[worldmapfile].name, 32), hero(datafiles[herofile].name, 32);
    ASSERT_NE(map.bmp, nullptr);
    ASSERT_NE(hero.bmp, nullptr);
    std::set<unsigned> herocolours;
    for (int y = 0; y < hero.bmp->h; y++)
        for (int x = 0; x < hero.bmp->w; x++)
            if (hero.rgb(x, y) != maskpink)
                herocolours.insert(hero.rgb(x, y));
    ASSERT_GE(herocolours.size(), 3u);
    for (int k = 0; k < cities; k++) {
        unsigned patch = map.rgb(landmarks[k].x, landmarks[k].y);
        for (unsigned c : herocolours)
            EXPECT_GE(std::abs(luminance(c) - luminance(patch)), 50)
                << placenames[k] << "'s patch " << std::hex << patch << " against hero colour " << c;
    }
}

// The southern ice is a calm band: below its coast every row keeps one
// light from edge to edge, with no mottling for the eye to catch on.
TEST(Worldmap, PolarBandIsCalm)
{
    Loaded map(datafiles[worldmapfile].name, 32);
    ASSERT_NE(map.bmp, nullptr);
    for (int y = 334; y < map.bmp->h; y++) {
        double lo = 255, hi = 0;
        for (int x = 0; x < map.bmp->w; x++) {
            lo = std::min(lo, luminance(map.rgb(x, y)));
            hi = std::max(hi, luminance(map.rgb(x, y)));
        }
        EXPECT_LE(hi - lo, 8) << "row " << y;
        EXPECT_GE(lo, 30) << "row " << y << " is not ice";
    }
}

// --- Cities --------------------------------------------------------------

bool isone(unsigned c, const unsigned *list, size_t n)
{
    return std::find(list, list + n, c) != list + n;
}

// A person at a jump point stands on a roof: the row under the sprite is
// roof edge under all eight columns, and the sprite's own square shows sky
// or the far skyline, nothing of a near building.
TEST(Cities, EveryJumpPointStandsOnARoofAgainstTheSky)
{
    const size_t roofs = sizeof roofcolours / sizeof roofcolours[0];
    const size_t nears = sizeof nearcolours / sizeof nearcolours[0];
    for (int c = 0; c < cities; c++) {
        Loaded pic(datafiles[city1file + c].name, 32);
        ASSERT_NE(pic.bmp, nullptr) << datafiles[city1file + c].name;
        for (int i = 0; i < jumppoints; i++) {
            const Point &pt = suicidepoints[c][i];
            SCOPED_TRACE(testing::Message() << datafiles[city1file + c].name << " point " << i << " (" << pt.x
                                            << "," << pt.y << ")");
            for (int x = pt.x; x < pt.x + 8; x++) {
                EXPECT_TRUE(isone(pic.rgb(x, pt.y + 8), roofcolours, roofs))
                    << "no roof under column " << x;
                for (int y = pt.y; y < pt.y + 8; y++)
                    EXPECT_FALSE(isone(pic.rgb(x, y), nearcolours, nears))
                        << "a building in the sprite's square at " << x << "," << y;
            }
        }
    }
}

// The trail is drawn in greys 0 to 57 with dots up to 115: over luminances
// strictly between 15 and 75 its newer half is lost. At most 15 % of the
// play area, rows 0 to 464, may lie there.
TEST(Cities, TrailShowsOnAtLeast85PercentOfThePlayArea)
{
    const int playrows = markrow;
    for (int c = 0; c < cities; c++) {
        const char *name = datafiles[city1file + c].name;
        Loaded pic(name, 32);
        ASSERT_NE(pic.bmp, nullptr) << name;
        int band = 0;
        for (int y = 0; y < playrows; y++)
            for (int x = 0; x < 640; x++) {
                double l = luminance(pic.rgb(x, y));
                band += l > 15 && l < 75;
            }
        EXPECT_LE(band * 100.0 / (playrows * 640), 15.0) << name;
    }
}

// Where the people are caught, rows 300 to 457, at least 70 % of every
// city lies at luminance 80 or more: a mist, a haze or a dawn on which every
// grey of the trail shows, its black old end too.
TEST(Cities, GroundWherePeopleAreCaughtIsPaleForTheTrail)
{
    for (int c = 0; c < cities; c++) {
        const char *name = datafiles[city1file + c].name;
        Loaded pic(name, 32);
        ASSERT_NE(pic.bmp, nullptr) << name;
        int pale = 0, all = 0;
        for (int y = 300; y <= 457; y++)
            for (int x = 0; x < screenwidth; x++, all++)
                pale += luminance(pic.rgb(x, y)) >= 80;
        EXPECT_GE(pale * 100.0 / all, 70.0) << name;
    }
}

// A falling person stands out all the way down, by night and by day: in
// every pose, at every row of every roof's fall (straight down from the
// roof to the lowest row, maxy), at least 60 % of its pixels differ by 40 or
// more in luminance from the city they cover.
TEST(Cities, FallingPeopleStandOutAlongEveryFall)
{
    Loaded people(datafiles[peoplefile].name, 32);
    ASSERT_NE(people.bmp, nullptr);
    for (int c = 0; c < cities; c++) {
        const char *name = datafiles[city1file + c].name;
        Loaded pic(name, 32);
        ASSERT_NE(pic.bmp, nullptr) << name;
        for (int k = 0; k < jumppoints; k++) {
            const Point &pt = suicidepoints[c][k];
            for (int pose = 0; pose < poses; pose++) {
                int faint = 0, firsty = -1;
                double worst = 100;
                for (int y = pt.y; y <= maxy; y++) {
                    int figure = 0, apart = 0;
                    for (int dy = 0; dy < spriteheight; dy++)
                        for (int dx = 0; dx < spritewidth; dx++) {
                            unsigned f = people.rgb(spritewidth * pose + dx, dy);
                            if (f == maskpink)
                                continue;
                            figure++;
                            apart += std::abs(luminance(f) - luminance(pic.rgb(pt.x + dx, y + dy))) >= 40;
                        }
                    double share = apart * 100.0 / figure;
                    worst = std::min(worst, share);
                    if (share < 60 && faint++ == 0)
                        firsty = y;
                }
                EXPECT_EQ(faint, 0) << name << " point " << k << " pose " << pose
                                    << ": faint on " << faint << " rows from " << firsty
                                    << ", at worst " << worst << " %";
            }
        }
    }
}

// No city pixel comes near a shirt: every one lies 40 or more (RGB
// distance) from every shirt, so that no shirt is lost in a tower or a sign.
TEST(Cities, NoCityPixelNearAShirt)
{
    Loaded people(datafiles[peoplefile].name, 32);
    ASSERT_NE(people.bmp, nullptr);
    std::set<unsigned> shirts = shirtcolours(people);
    ASSERT_EQ(shirts.size(), size_t(poses));
    for (int c = 0; c < cities; c++) {
        const char *name = datafiles[city1file + c].name;
        Loaded pic(name, 32);
        ASSERT_NE(pic.bmp, nullptr) << name;
        int near = 0, firstx = -1, firsty = -1;
        for (int y = 0; y < screenheight; y++)
            for (int x = 0; x < screenwidth; x++)
                for (unsigned s : shirts)
                    if (distance(pic.rgb(x, y), s) < 40 && near++ == 0)
                        firstx = x, firsty = y;
        EXPECT_EQ(near, 0) << name << ", first at " << firstx << "," << firsty;
    }
}

// Johannesburg's jacarandas bloom in clusters, not speckles: every blossom
// pixel belongs to a patch of at least five, joined along their sides.
TEST(Cities, BlossomGrowsInClustersNotSpeckles)
{
    Loaded pic(datafiles[city1file + 3].name, 32);
    ASSERT_NE(pic.bmp, nullptr);
    auto blossom = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= screenwidth || y >= screenheight)
            return false;
        unsigned c = pic.rgb(x, y);
        return c == jacaranda || c == jacarandalit;
    };
    std::vector<char> seen(screenwidth * screenheight, 0);
    int patches = 0;
    for (int y = 0; y < screenheight; y++)
        for (int x = 0; x < screenwidth; x++) {
            if (!blossom(x, y) || seen[y * screenwidth + x])
                continue;
            std::vector<int> todo = {y * screenwidth + x};
            seen[todo[0]] = 1;
            int size = 0;
            while (!todo.empty()) {
                int at = todo.back();
                todo.pop_back();
                size++;
                const int sides[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
                for (const auto &d : sides) {
                    int nx = at % screenwidth + d[0], ny = at / screenwidth + d[1];
                    if (blossom(nx, ny) && !seen[ny * screenwidth + nx]) {
                        seen[ny * screenwidth + nx] = 1;
                        todo.push_back(ny * screenwidth + nx);
                    }
                }
            }
            patches++;
            EXPECT_GE(size, 5) << "a speck of blossom at " << x << "," << y;
        }
    EXPECT_GE(patches, 7) << "a tree or more without blossom";
}

// The row of an edge in column x, in fractions of a row, read from how
// much of the colour from above (at row top) to below (at row bottom) each
// pixel between takes; nan where the column is not plain above and below.
double edgerow(const std::function<unsigned(int, int)> &at, int x, int top, int bottom)
{
    double above = luminance(at(x, top)), below = luminance(at(x, bottom));
    if (std::abs(below - above) < 20 || std::abs(luminance(at(x, top - 1)) - above) > 3 ||
        std::abs(luminance(at(x, bottom + 1)) - below) > 3)
        return NAN;
    double row = top + 1;
    for (int y = top + 1; y < bottom; y++)
        row += 1 - std::clamp((luminance(at(x, y)) - above) / (below - above), 0.0, 1.0);
    return row;
}

// How the edge climbs along the slope from (x0, y0) to (x1, y1): of the
// pairs of neighbouring columns that can be read, how many climb by more
// than 0.3 of a row more or less than the slope does.
struct Climb {
    int read = 0, unread = 0, uneven = 0;
};

Climb climbing(const std::function<unsigned(int, int)> &at, const Slope &s)
{
    int run = std::abs(s.x1 - s.x0), step = s.x1 > s.x0 ? 1 : -1;
    double climb = double(s.y0 - s.y1) / run, last = NAN;
    Climb c;
    for (int t = 1; t < run; t++) {
        int x = s.x0 + t * step;
        // The rows read lie within the slope's own rows.
        double edge = s.y0 + (s.y1 - s.y0) * (t + 0.5) / run;
        if (x < 0 || x >= screenwidth || int(edge) - 4 < std::min(s.y0, s.y1) ||
            int(edge) + 4 >= std::max(s.y0, s.y1)) {
            last = NAN;
            continue;
        }
        double h = edgerow(at, x, int(edge) - 3, int(edge) + 3);
        if (std::isnan(h) || std::isnan(last))
            c.unread++;
        else {
            c.read++;
            c.uneven += std::abs(last - h - climb) > 0.3;
        }
        last = h;
    }
    return c;
}

// A smooth outline gives every edge pixel its part of the colour, so that
// the edge climbs by the slope's own amount in every column; the plain
// outline climbs a whole pixel at a time: the steps the eye catches.
TEST(Generator, SmoothOutlineClimbsEvenlyWhereThePlainOneSteps)
{
    struct Case {
        int run, rise;
    } cases[] = {{40, 20}, {60, 20}, {45, 15}};
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << "slope of " << k.rise << " rows over " << k.run);
        const int foot = k.rise + 10;  // the slope stands on a plain ground
        const int outline[] = {0, foot, k.run, foot - k.rise, k.run, foot};
        Slope s = {0, foot, k.run, foot - k.rise};
        for (bool smooth : {true, false}) {
            Picture p = newpicture(k.run + 10, foot + 10, 0);
            void (*fill)(Picture &, const int *, int, unsigned) = smoothpolygon;
            if (!smooth)
                fill = polygon;
            fill(p, outline, 3, 0xffffff);
            box(p, 0, foot, p.w - 1, p.h - 1, 0xffffff);
            auto at = [&](int x, int y) { return get(p, x, y); };
            Climb c = climbing(at, s);
            EXPECT_GT(c.read, k.run / 3);
            if (smooth)
                EXPECT_EQ(c.uneven, 0) << "the smooth outline steps";
            else
                EXPECT_GE(c.uneven, c.read / 2) << "the plain outline climbs evenly: nothing to mend";
        }
    }
}

// The mine dumps' slopes in the committed picture are smooth: where the
// ground above and below a slope can be read, its edge climbs evenly, but
// for a few columns where a street light of the ridge stands by it (a
// stepped slope of theirs would climb unevenly on every column).
TEST(Cities, MineDumpsSlopeWithoutSteps)
{
    Loaded pic(datafiles[city1file + 3].name, 32);
    ASSERT_NE(pic.bmp, nullptr);
    drawcity(3);
    std::vector<Slope> drawn = slopes;
    ASSERT_GE(drawn.size(), 4u) << "two dumps, two slopes each";
    auto at = [&](int x, int y) { return pic.rgb(x, y); };
    for (const Slope &s : drawn) {
        SCOPED_TRACE(testing::Message() << "slope " << s.x0 << "," << s.y0 << " to " << s.x1 << "," << s.y1);
        Climb c = climbing(at, s);
        EXPECT_GE(c.read, 2 * c.unread) << "too little of the slope can be read";
        EXPECT_LE(c.uneven, c.read / 5) << "steps on " << c.uneven << " of " << c.read << " columns";
    }
}

// Landings paint pure red into row 465 (markrow). From row 460 to 470 the
// street is dark (luminance 40 or less), so a mark reads at once; from row
// 465 down it is a grey pavement, not a black hole.
TEST(Cities, StreetIsDarkAroundTheMarksAndPavedInGrey)
{
    for (int c = 0; c < cities; c++) {
        const char *name = datafiles[city1file + c].name;
        Loaded pic(name, 32);
        ASSERT_NE(pic.bmp, nullptr) << name;
        for (int y = 460; y <= 470; y++)
            for (int x = 0; x < 640; x++)
                ASSERT_LE(luminance(pic.rgb(x, y)), 40)
                    << name << " too light for a mark at " << x << "," << y;
        for (int y = markrow; y < 480; y++)
            for (int x = 0; x < 640; x++) {
                unsigned px = pic.rgb(x, y);
                int r = px >> 16 & 255, g = px >> 8 & 255, b = px & 255;
                int hi = std::max({r, g, b}), lo = std::min({r, g, b});
                ASSERT_LE(hi - lo, 24) << name << " not grey at " << x << "," << y;
                ASSERT_GE(lo, 24) << name << " black at " << x << "," << y;
                ASSERT_LE(hi, 120) << name << " too light at " << x << "," << y;
            }
    }
}

// Hue in degrees (0 to 360) and saturation in percent of 0xRRGGBB.
void huesat(unsigned c, double &hue, double &sat)
{
    double r = c >> 16 & 255, g = c >> 8 & 255, b = c & 255;
    double hi = std::max({r, g, b}), lo = std::min({r, g, b}), d = hi - lo;
    sat = hi > 0 ? 100 * d / hi : 0;
    if (d == 0)
        hue = 0;
    else if (hi == r)
        hue = std::fmod(60 * (g - b) / d + 360, 360);
    else if (hi == g)
        hue = 60 * (b - r) / d + 120;
    else
        hue = 60 * (r - g) / d + 240;
}

// People wear no colour a lit window has. Windows are amber to yellow (hues
// 30 to 60 degrees) or a pale, nearly grey white or blue (saturation under
// 25 %); every pixel of the people is strongly coloured and off that band.
TEST(Cities, PeopleWearNoLitWindowColour)
{
    Loaded people(datafiles[peoplefile].name, 32);
    ASSERT_NE(people.bmp, nullptr);
    for (int y = 0; y < people.bmp->h; y++)
        for (int x = 0; x < people.bmp->w; x++) {
            unsigned c = people.rgb(x, y);
            if (c == maskpink)
                continue;
            double hue, sat;
            huesat(c, hue, sat);
            EXPECT_GE(sat, 25) << "pixel " << x << "," << y << " " << std::hex << c;
            EXPECT_TRUE(hue < 30 || hue > 60) << "pixel " << x << "," << y << " hue " << hue;
        }
}

// No city picture holds a colour of the people, not even once both are cut
// to 15 bits a pixel, where near matches become one. At 15 bits the people's
// dark rims are left out: they only part the figure from light behind it,
// and the night is as dark.
TEST(Cities, NoCityPixelHasAPeopleColour)
{
    Loaded truecolour(datafiles[peoplefile].name, 32);
    ASSERT_NE(truecolour.bmp, nullptr);
    for (int depth : {32, 15}) {
        Loaded people(datafiles[peoplefile].name, depth);
        ASSERT_NE(people.bmp, nullptr);
        std::set<int> colours;
        for (int y = 0; y < people.bmp->h; y++)
            for (int x = 0; x < people.bmp->w; x++) {
                unsigned c = truecolour.rgb(x, y);
                bool rim = c == spriterim || c == personrim || c == caughtrim;
                if (c != maskpink && (depth == 32 || !rim))
                    colours.insert(people.at(x, y));
            }
        for (int c = 0; c < cities; c++) {
            const char *name = datafiles[city1file + c].name;
            Loaded pic(name, depth);
            ASSERT_NE(pic.bmp, nullptr) << name;
            int shared = 0, firstx = -1, firsty = -1;
            for (int y = 0; y < pic.bmp->h; y++)
                for (int x = 0; x < pic.bmp->w; x++)
                    if (colours.count(pic.at(x, y)) && shared++ == 0)
                        firstx = x, firsty = y;
            EXPECT_EQ(shared, 0) << name << " at " << depth << " bits, first at " << firstx
                                 << "," << firsty << " " << std::hex << pic.rgb(firstx, firsty);
        }
    }
}

// Each building draws its windows from a sequence of its own: drawn with
// one building four rows higher, a city differs from itself only inside
// that building's box, for every building of every city in turn.
TEST(Generator, OneBuildingChangedLeavesEveryOtherBuildingAlone)
{
    const int rows = 4;
    for (int c = 0; c < cities; c++) {
        const char *name = datafiles[city1file + c].name;
        Picture base = drawcity(c);
        std::vector<Box> boxes = buildingboxes;
        ASSERT_GT(boxes.size(), 10u) << name;
        for (size_t k = 0; k < boxes.size(); k++) {
            SCOPED_TRACE(testing::Message() << name << " building " << k << " from "
                                            << boxes[k].left << " to " << boxes[k].right);
            Picture raised = drawcity(c, k, rows);
            ASSERT_EQ(buildingboxes.size(), boxes.size());
            const Box &b = buildingboxes[k];
            ASSERT_EQ(b.top, boxes[k].top - rows);
            int inside = 0, outside = 0;
            for (int y = 0; y < screenh; y++)
                for (int x = 0; x < screenw; x++) {
                    bool in = x >= b.left && x <= b.right && y >= b.top && y <= b.bottom;
                    bool differs = raised.px[y * screenw + x] != base.px[y * screenw + x];
                    (in ? inside : outside) += differs;
                }
            EXPECT_EQ(outside, 0) << "pixels changed outside the raised building";
            EXPECT_GT(inside, 0) << "raising it changed nothing";
        }
    }
}

// --- Sounds --------------------------------------------------------------

struct Soundfile {
    const char *name;
    double peak;  // largest sample allowed, as a part of full scale
};
const Soundfile sounds[] = {{datafiles[hitfile].name, 0.95}, {datafiles[wingsfile].name, 0.45}, {datafiles[selectfile].name, 0.95}};

// A sound as the game loads it: its samples as signed values, -1 to 1.
struct Heard {
    std::vector<double> v;
    int freq = 0;
    explicit Heard(const char *name)
    {
        SAMPLE *s = load_sample(datafile(name).c_str());
        if (!s)
            return;
        freq = s->freq;
        v.resize(s->len);
        for (unsigned long i = 0; i < s->len; i++) {
            if (s->bits == 16)
                v[i] = (((const unsigned short *)s->data)[i] - 32768) / 32768.0;
            else
                v[i] = (((const unsigned char *)s->data)[i] - 128) / 128.0;
        }
        destroy_sample(s);
    }
    double ms() const { return 1000.0 * v.size() / freq; }
    double peak() const
    {
        double p = 0;
        for (double x : v)
            p = std::max(p, std::abs(x));
        return p;
    }
    double rms(size_t from = 0, size_t to = ~size_t(0)) const
    {
        to = std::min(to, v.size());
        double sum = 0;
        for (size_t i = from; i < to; i++)
            sum += v[i] * v[i];
        return to > from ? std::sqrt(sum / (to - from)) : 0;
    }
    // The energy of each frequency, bin k at k * freq / bins.size() / 2 Hz:
    // a power-of-two FFT of the whole sound, padded with silence.
    std::vector<double> spectrum() const
    {
        size_t n = 1;
        while (n < v.size())
            n *= 2;
        std::vector<std::complex<double>> x(n);
        std::copy(v.begin(), v.end(), x.begin());
        for (size_t i = 1, j = 0; i < n; i++) {
            size_t bit = n >> 1;
            for (; j & bit; bit >>= 1)
                j ^= bit;
            j ^= bit;
            if (i < j)
                std::swap(x[i], x[j]);
        }
        for (size_t len = 2; len <= n; len *= 2) {
            std::complex<double> w = std::polar(1.0, -2 * M_PI / len);
            for (size_t i = 0; i < n; i += len) {
                std::complex<double> t = 1;
                for (size_t k = 0; k < len / 2; k++, t *= w) {
                    std::complex<double> a = x[i + k], b = x[i + k + len / 2] * t;
                    x[i + k] = a + b;
                    x[i + k + len / 2] = a - b;
                }
            }
        }
        std::vector<double> e(n / 2);
        for (size_t k = 0; k < n / 2; k++)
            e[k] = std::norm(x[k]);
        return e;
    }
    // The part of the energy from lo to hi Hz.
    double band(double lo, double hi) const
    {
        std::vector<double> e = spectrum();
        double in = 0, all = 0, hz = freq / 2.0 / e.size();
        for (size_t k = 0; k < e.size(); k++) {
            all += e[k];
            in += k * hz >= lo && k * hz < hi ? e[k] : 0;
        }
        return in / all;
    }
    // The part of the energy in the loudest hundredth of the frequencies:
    // most of it for a ringing tone, little for noise.
    double peakiness() const
    {
        std::vector<double> e = spectrum();
        double all = std::accumulate(e.begin(), e.end(), 0.0);
        std::sort(e.begin(), e.end(), std::greater<double>());
        return std::accumulate(e.begin(), e.begin() + e.size() / 100, 0.0) / all;
    }
    // Loudness (RMS) of each 10 ms.
    std::vector<double> envelope() const
    {
        std::vector<double> env;
        size_t w = freq / 100;
        for (size_t i = 0; i + w <= v.size(); i += w)
            env.push_back(rms(i, i + w));
        return env;
    }
};

double decibels(double ratio) { return 20 * std::log10(ratio); }

TEST(Sounds, ShortMonoQuietEnoughAndFreeOfClicks)
{
    for (const Soundfile &f : sounds) {
        SCOPED_TRACE(f.name);
        SAMPLE *s = load_sample(datafile(f.name).c_str());
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->bits == 8 || s->bits == 16);
        EXPECT_FALSE(s->stereo);
        EXPECT_TRUE(s->freq == 22050 || s->freq == 44100) << s->freq;
        EXPECT_LT(s->len, s->freq / 2u) << "half a second or longer";
        EXPECT_GT(s->len, s->freq / 20u) << "too short to hear";
        destroy_sample(s);
        Heard h(f.name);
        EXPECT_LT(h.peak(), f.peak);
        EXPECT_GT(h.peak(), f.peak / 4) << "barely audible";
        // Starts and ends at rest, and gets there gently: the first and last
        // millisecond stay within a twentieth of full scale.
        EXPECT_LT(std::abs(h.v.front()), 0.01);
        EXPECT_LT(std::abs(h.v.back()), 0.01);
        int ms = h.freq / 1000;
        for (int i = 0; i < ms; i++) {
            EXPECT_LT(std::abs(h.v[i]), 0.05) << "sample " << i;
            EXPECT_LT(std::abs(h.v[h.v.size() - 1 - i]), 0.05) << "sample from end " << i;
        }
    }
}

// Small speakers play little below 150 Hz: a landing must be heard above it.
TEST(Sounds, HitIsAShortThudInTheSpeakersRange)
{
    Heard hit(datafiles[hitfile].name);
    ASSERT_FALSE(hit.v.empty());
    EXPECT_LE(hit.ms(), 200);
    EXPECT_GT(hit.band(150, 2000), 0.5) << "most of its energy lies outside 150 Hz to 2 kHz";
    EXPECT_LT(hit.band(2000, 1e6), 0.1) << "a thud, not a slap of hiss";
    // Its energy comes at once and dies: the second half holds little of it.
    EXPECT_LT(hit.rms(hit.v.size() / 2), hit.rms() / 4);
}

// Two strokes: the loudness rises above half its loudest, falls below a
// quarter, and rises again, and each rise is soft (20 ms or more from a
// quarter to half). Band-passed noise: the energy spread over the
// frequencies, nearly all of it from 300 Hz to 4 kHz.
TEST(Sounds, WingsIsTwoSoftStrokesOfBandPassedNoiseAsLoudAsALanding)
{
    Heard wings(datafiles[wingsfile].name), hit(datafiles[hitfile].name);
    ASSERT_FALSE(wings.v.empty());
    ASSERT_FALSE(hit.v.empty());
    EXPECT_LT(std::abs(decibels(wings.rms() / hit.rms())), 6)
        << "wings at " << decibels(wings.rms()) << " dBFS, hit at " << decibels(hit.rms());

    std::vector<double> env = wings.envelope();
    double top = *std::max_element(env.begin(), env.end());
    int strokes = 0, quietsince = 0;
    bool loud = false;
    for (int k = 0; k < (int)env.size(); k++) {
        if (!loud && env[k] > top / 2) {
            loud = true;
            strokes++;
            EXPECT_GE(k - quietsince, 2) << "stroke " << strokes << " starts sharply";
        } else if (env[k] < top / 4) {
            loud = false;
            quietsince = k;
        }
    }
    EXPECT_EQ(strokes, 2);

    EXPECT_GT(wings.band(300, 4000), 0.85);
    EXPECT_LT(wings.peakiness(), 0.4) << "a tone, not noise";
}

// Softer than a landing, and bell-like: a few ringing partials hold most of
// the energy, all of them above the thud's range.
TEST(Sounds, SelectIsASofterBellLikeChime)
{
    Heard select(datafiles[selectfile].name), hit(datafiles[hitfile].name);
    ASSERT_FALSE(select.v.empty());
    ASSERT_FALSE(hit.v.empty());
    EXPECT_LT(decibels(select.rms() / hit.rms()), -3);
    EXPECT_LT(select.peak(), hit.peak());
    EXPECT_GT(select.peakiness(), 0.8) << "noise, not a chime";
    EXPECT_GT(select.band(500, 1e6), 0.9);
    // It rings on: the last quarter is quieter than the first but still sounds.
    size_t n = select.v.size();
    EXPECT_LT(select.rms(3 * n / 4), select.rms(0, n / 4) / 2);
    EXPECT_GT(select.rms(3 * n / 4), select.rms(0, n / 4) / 50);
}

// The mixer plays each voice at 1/2^voicevolume of full scale. A hovering
// catch starts wings once per trail point, all in step; with a landing and
// the select sound at their peaks on the same sample, even every voice but
// two playing wings stays under full scale.
TEST(Sounds, EveryVoiceAtOnceStaysUnderFullScale)
{
    Heard hit(datafiles[hitfile].name), wings(datafiles[wingsfile].name), select(datafiles[selectfile].name);
    ASSERT_FALSE(hit.v.empty() || wings.v.empty() || select.v.empty());
    double worst = ((soundvoices - 2) * wings.peak() + hit.peak() + select.peak()) / (1 << voicevolume);
    EXPECT_LT(worst, 0.95) << "the loudest mix reaches " << decibels(worst) << " dBFS";
}

}  // namespace
