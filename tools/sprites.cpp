// The sprites, drawn pixel by pixel: the winged hero in six cells (columns:
// moving left, still, moving right; rows: rising or level, diving) and the
// falling people in five (four falling poses, then caught). Every pixel a
// drawing leaves out is the see-through pink. The icon is the hero, big,
// on a night sky over a skyline.
#include "gendata.h"

// Keys of the hero drawings.
static const char herokeys[] = "wvhstb";
static const unsigned herocolours[] = {wingwhite, wingshade, herohair, heroskin,
                                       herotunic, herobelt};

// Facing us, wings raised.
static const char *const herostill[] = {
    "w......w",
    "wv.hh.vw",
    ".wvssvw.",
    "..wttw..",
    "...bb...",
    "...tt...",
    "..t..t..",
    "..s..s..",
    nullptr};

// Head first towards the ground, wings swept back over the feet.
static const char *const herostilldiving[] = {
    "w.s..s.w",
    "wv.tt.vw",
    ".wvttvw.",
    "..vbbv..",
    "...tt...",
    "..sttss.",
    "...ss...",
    "...hh...",
    nullptr};

// Flying to the right, level, the near wing up.
static const char *const heroright[] = {
    "........",
    ".ww.....",
    "..wwv...",
    "...vwv.h",
    "stttbtsh",
    "s...vtss",
    "........",
    "........",
    nullptr};

// Flying to the right and down, head first, wing trailing up behind.
static const char *const herorightdiving[] = {
    "..ww....",
    "...wwv..",
    "s...vwv.",
    ".tt..v..",
    "..ttbt..",
    "....tthh",
    "......ss",
    "......s.",
    nullptr};

// The right-hand drawing mirrored.
static std::vector<std::string> mirrored(const char *const *rows)
{
    std::vector<std::string> out;
    for (int r = 0; rows[r]; r++) {
        std::string s = rows[r];
        out.push_back(std::string(s.rbegin(), s.rend()));
    }
    return out;
}

static void stampstrings(Picture &p, int x, int y, const std::vector<std::string> &rows,
                         const char *keys, const unsigned *colours, int scale)
{
    std::vector<const char *> list;
    for (const std::string &s : rows)
        list.push_back(s.c_str());
    list.push_back(nullptr);
    stamp(p, x, y, list.data(), keys, colours, scale);
}

Picture drawhero()
{
    const int left = 0, still = 1, right = 2, level = 0, diving = 1;
    Picture p = newpicture(3 * cell, 2 * cell, maskpink);
    stampstrings(p, left * cell, level * cell, mirrored(heroright), herokeys, herocolours, 1);
    stamp(p, still * cell, level * cell, herostill, herokeys, herocolours, 1);
    stamp(p, right * cell, level * cell, heroright, herokeys, herocolours, 1);
    stampstrings(p, left * cell, diving * cell, mirrored(herorightdiving), herokeys,
                 herocolours, 1);
    stamp(p, still * cell, diving * cell, herostilldiving, herokeys, herocolours, 1);
    stamp(p, right * cell, diving * cell, herorightdiving, herokeys, herocolours, 1);
    return p;
}

// Keys of the people drawings; r is the shirt, which each pose wears in its
// own colour so that four people in a row do not look like one.
static const char peoplekeys[] = "shrpoc";

// Arms flung up.
static const char *const personarmsup[] = {
    "s..hh..s",
    ".s.ss.s.",
    "..rrrr..",
    "...rr...",
    "...pp...",
    "..p..p..",
    "..o..o..",
    "........",
    nullptr};

// Arms and legs spread wide.
static const char *const personspread[] = {
    "...hh...",
    "s..ss..s",
    ".srrrrs.",
    "...rr...",
    "..pppp..",
    ".p....p.",
    "o......o",
    "........",
    nullptr};

// Tumbling on its side.
static const char *const persontumbling[] = {
    "........",
    "..s.....",
    "..s...o.",
    "hhrrrpo.",
    "ssrrrp..",
    "...s..p.",
    "......o.",
    "........",
    nullptr};

// Head first.
static const char *const personheaddown[] = {
    ".o....o.",
    "..p..p..",
    "...pp...",
    "..rrrr..",
    ".srrrrs.",
    "s..ss..s",
    "...hh...",
    "........",
    nullptr};

// Caught: upright and calm, in the hero's light.
static const char *const personcaught[] = {
    "c..hh..c",
    ".s.ss.s.",
    ".srrrrs.",
    "...rr...",
    "...pp...",
    "...pp...",
    "...oo...",
    ".c....c.",
    nullptr};

Picture drawpeople()
{
    const char *const *const poses[5] = {personarmsup, personspread, persontumbling,
                                         personheaddown, personcaught};
    const unsigned shirts[5] = {shirtred, shirtgreen, shirtyellow, shirtred, shirtwhite};
    Picture p = newpicture(5 * cell, cell, maskpink);
    for (int k = 0; k < 5; k++) {
        const unsigned colours[] = {personskin, personhair, shirts[k], trousers, shoes,
                                    caughtglow};
        stamp(p, k * cell, 0, poses[k], peoplekeys, colours, 1);
    }
    return p;
}

Picture drawicon()
{
    const int size = 48, scale = 4;
    Picture p = newpicture(size, size, skyzenith);
    verticalgradient(p, 0, size - 1, skyzenith, skyhaze);
    unsigned seed = 0x1c0;
    for (int i = 0; i < 14; i++)
        put(p, randomto(seed, size), randomto(seed, size * 2 / 3), i % 3 ? starpale : starbright);
    disc(p, 38, 9, 5, moonlight);
    disc(p, 36, 8, 4, mix(skyzenith, skymiddle, 1, 3));
    // A few roofs along the foot.
    const int roofs[][3] = {{0, 7, 40}, {8, 13, 37}, {14, 21, 42}, {22, 27, 35},
                            {28, 35, 41}, {36, 41, 38}, {42, 47, 43}};
    for (const auto &r : roofs) {
        box(p, r[0], r[2], r[1], size - 1, farwall);
        box(p, r[0], r[2], r[1], r[2], roofedge);
    }
    stamp(p, (size - cell * scale) / 2, 4, herostill, herokeys, herocolours, scale);
    return p;
}
