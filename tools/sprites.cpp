// SPDX-License-Identifier: MIT
// The sprites, drawn pixel by pixel: the winged hero in six cells (columns:
// moving left, still, moving right; rows: rising or level, diving) and the
// falling people in five (four falling poses, then caught). Each figure keeps
// to the inner six by six pixels of its cell, and the ring of pixels round
// it is filled in a dark rim, so a light figure shows over lit windows as
// well as over the night sky. Every other pixel is the see-through pink.
#include "gendata.h"

// Keys of the hero drawings.
static const char herokeys[] = "wvstd";
static const unsigned herocolours[] = {wingwhite, wingshade, heroskin, herotunic,
                                       herotunicdark};

// Facing us, wings raised high beside the head.
static const char *const herostill[] = {
    "........",
    ".w.tt.w.",
    ".wwssww.",
    ".wvttvw.",
    ".wvttvw.",
    "..vttv..",
    "...dd...",
    "........",
    nullptr};

// Head first towards the ground, wings swept up behind, feet between them.
static const char *const herostilldiving[] = {
    "........",
    ".ww..ww.",
    ".wwddww.",
    ".wvttvw.",
    ".wvttvw.",
    "..vttv..",
    "...ss...",
    "........",
    nullptr};

// Flying to the right, level, the near wing raised over the back.
static const char *const heroright[] = {
    "........",
    ".wwww...",
    ".wwwww..",
    "..vwwww.",
    ".ttttss.",
    ".dtttss.",
    ".dd.....",
    "........",
    nullptr};

// Flying to the right and down, head first, the wing trailing up behind.
static const char *const herorightdiving[] = {
    "........",
    ".dd.www.",
    ".ttwwww.",
    ".ttttww.",
    "..tttwv.",
    "...ttss.",
    ".....ss.",
    "........",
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

// Fills every see-through pixel of the cell at (x, y) that touches the
// figure along a side with the rim colour. A figure kept off the cell's
// border is rimmed all the way round.
static void rim(Picture &p, int x, int y, unsigned colour)
{
    std::vector<unsigned> was(p.px);
    auto figure = [&](int cx, int cy) {
        return cx >= 0 && cy >= 0 && cx < spritewidth && cy < spriteheight &&
               was[(y + cy) * p.w + x + cx] != maskpink;
    };
    for (int cy = 0; cy < spriteheight; cy++)
        for (int cx = 0; cx < spritewidth; cx++)
            if (!figure(cx, cy) && (figure(cx - 1, cy) || figure(cx + 1, cy) ||
                                    figure(cx, cy - 1) || figure(cx, cy + 1)))
                put(p, x + cx, y + cy, colour);
}

Picture drawhero()
{
    const int left = 0, still = 1, right = 2, level = 0, diving = 1;
    Picture p = newpicture(herocolumns * spritewidth, herorows * spriteheight, maskpink);
    stampstrings(p, left * spritewidth, level * spriteheight, mirrored(heroright), herokeys, herocolours, 1);
    stamp(p, still * spritewidth, level * spriteheight, herostill, herokeys, herocolours, 1);
    stamp(p, right * spritewidth, level * spriteheight, heroright, herokeys, herocolours, 1);
    stampstrings(p, left * spritewidth, diving * spriteheight, mirrored(herorightdiving), herokeys,
                 herocolours, 1);
    stamp(p, still * spritewidth, diving * spriteheight, herostilldiving, herokeys, herocolours, 1);
    stamp(p, right * spritewidth, diving * spriteheight, herorightdiving, herokeys, herocolours, 1);
    for (int row = level; row <= diving; row++)
        for (int col = left; col <= right; col++)
            rim(p, col * spritewidth, row * spriteheight, spriterim);
    return p;
}

// Keys of the people drawings; r is the shirt, which each falling pose
// wears in its own colour so that four people in a row do not look like one.
// Each pose has its own outline: a Y, an X, a body on its side and a Y
// upside down, told apart at a glance even at one pixel a pixel.
static const char peoplekeys[] = "srp";

// Arms flung up over the head.
static const char *const personarmsup[] = {
    "........",
    ".s....s.",
    ".r.ss.r.",
    "..rrrr..",
    "...rr...",
    "..p..p..",
    ".p....p.",
    "........",
    nullptr};

// Arms and legs spread wide.
static const char *const personspread[] = {
    "........",
    "...ss...",
    ".srrrrs.",
    "...rr...",
    "..pppp..",
    ".p....p.",
    "........",
    "........",
    nullptr};

// Tumbling on its side, head to the left.
static const char *const persontumbling[] = {
    "........",
    "......p.",
    ".ss..pp.",
    ".ssrrp..",
    "..rrrpp.",
    "..s...p.",
    "........",
    "........",
    nullptr};

// Head first, legs kicking up.
static const char *const personheaddown[] = {
    "........",
    ".p....p.",
    "..p..p..",
    "...pp...",
    "..rrrr..",
    ".r.ss.r.",
    ".s.ss.s.",
    "........",
    nullptr};

// Caught: upright and calm, arms folded, pale in the hero's light.
static const char *const personcaught[] = {
    "........",
    "...ss...",
    "..rssr..",
    "..rrrr..",
    "...pp...",
    "...pp...",
    "........",
    "........",
    nullptr};

// The light round a caught person, in the cell's corners outside the rim.
static const char *const caughthalo[] = {
    "g......g",
    "........",
    "........",
    "........",
    "........",
    "........",
    "........",
    "g......g",
    nullptr};

Picture drawpeople()
{
    const char *const *const falling[poses] = {personarmsup, personspread, persontumbling,
                                               personheaddown};
    const unsigned shirts[poses] = {shirtred, shirtgreen, shirtviolet, shirtcyan};
    Picture p = newpicture(peoplecells * spritewidth, spriteheight, maskpink);
    for (int k = 0; k < poses; k++) {
        const unsigned colours[] = {personskin, shirts[k], trousers};
        stamp(p, k * spritewidth, 0, falling[k], peoplekeys, colours, 1);
        rim(p, k * spritewidth, 0, personrim);
    }
    const unsigned calm[] = {caughtwhite, caughtblue, caughtblue};
    stamp(p, caught * spritewidth, 0, personcaught, peoplekeys, calm, 1);
    rim(p, caught * spritewidth, 0, caughtrim);
    const unsigned glowcolour[] = {caughtglow};
    stamp(p, caught * spritewidth, 0, caughthalo, "g", glowcolour, 1);
    return p;
}
