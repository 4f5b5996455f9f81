// SPDX-License-Identifier: MIT
// Pictures in the forms image editors write, made here from the committed
// hero and world map (and by ImageMagick itself): each is read by the game
// into exactly the pixels the library gives for the same picture in a form
// it reads whole. Damaged ones are refused, each with its own reason. Built
// with AddressSanitizer, beside the fuzzing corpus.
#include "bmpread.h"
#include "bytes.h"
#include "picturetrial.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// ---- pictures as the tests know them

int rgbat(BITMAP *b, int x, int y)  // 0xrrggbb, whatever order the library keeps
{
    int c = getpixel(b, x, y), d = bitmap_color_depth(b);
    return getr_depth(d, c) << 16 | getg_depth(d, c) << 8 | getb_depth(d, c);
}

// A colour (0xrrggbb) per pixel, row by row from the top; where the
// picture is paletted, its palette and an index per pixel too, index 0 the
// colour of its background.
struct Picture {
    int w = 0, h = 0;
    std::vector<int> colour;
    std::vector<int> palette, index;
};

// A part of a committed picture as the library reads it, set on a
// background of its own top-left colour with a margin round it.
Picture fromdata(const char *name, int x0, int y0, int w, int h, int left, int top, int right, int bottom)
{
    starttrials();
    BITMAP *b = load_bitmap((std::string(DATADIR) + "/" + name).c_str(), nullptr);
    EXPECT_NE(b, nullptr) << name;
    Picture p;
    p.w = left + w + right;
    p.h = top + h + bottom;
    int ground = b ? rgbat(b, x0, y0) : 0;
    p.colour.assign(p.w * p.h, ground);
    for (int y = 0; b && y < h; y++)
        for (int x = 0; x < w; x++)
            p.colour[(top + y) * p.w + left + x] = rgbat(b, x0 + x, y0 + y);
    if (b)
        destroy_bitmap(b);
    return p;
}

// The same picture with a palette of at most n colours: the first n met,
// later ones taking an index among them.
Picture paletted(Picture p, int n)
{
    p.palette.clear();
    p.index.clear();
    std::vector<int> met;
    for (int &c : p.colour) {
        size_t i = std::find(met.begin(), met.end(), c) - met.begin();
        if (i == met.size())
            met.push_back(c);
        p.index.push_back(i % n);
        c = met[i % n];
    }
    met.resize(std::min<size_t>(met.size(), n));
    p.palette = met;
    return p;
}

Picture hero(int colours)  // the hero's sheet in a wide margin of its pink
{
    return paletted(fromdata("hero.bmp", 0, 0, 24, 16, 6, 4, 7, 3), colours);
}

Picture worldpart()  // 61 x 37 of the world map, sea, coast and land
{
    return fromdata("worldmap.bmp", 320, 50, 61, 37, 0, 0, 0, 0);
}

// ---- the forms, written here

struct Form {
    int infosize;                     // 12, 40, 52, 56, 108 or 124
    int bits;
    unsigned compression;
    bool topdown;
    std::array<uint32_t, 4> masks;    // red, green, blue, alpha
};

Form form(int infosize, int bits, unsigned compression = bmprgb, bool topdown = false,
          std::array<uint32_t, 4> masks = {0, 0, 0, 0})
{
    return {infosize, bits, compression, topdown, masks};
}

const std::array<uint32_t, 4> rgb565 = {0xf800, 0x07e0, 0x001f, 0};

// The kinds of run-length code a stream holds.
struct Codes {
    int runs = 0, absolute = 0, padded = 0, endofline = 0, across = 0, up = 0, endofpicture = 0;
};

// An encoder that uses every code: runs (in 4 bits, of two colours taking
// turns), absolute runs with their padding, end of line where the rest of
// a row is background, deltas over background (across and up), end of
// picture where all that is left is background.
Bytes runlength(const Picture &p, bool four, Codes &n)
{
    auto at = [&](int x, int r) { return p.index[(p.h - 1 - r) * p.w + x]; };  // r from the bottom
    auto blank = [&](int x, int r) {
        for (; x < p.w; x++)
            if (at(x, r))
                return false;
        return true;
    };
    auto runfrom = [&](int x, int r) {  // pixels from x that one run can give
        int len = 0;
        while (x + len < p.w && len < 255 && at(x + len, r) == at(x + (four ? len % 2 : 0), r))
            len++;
        return len;
    };
    auto zerosfrom = [&](int x, int r) {
        int len = 0;
        while (x + len < p.w && len < 255 && at(x + len, r) == 0)
            len++;
        return len;
    };
    Bytes out;
    int x = 0, r = 0;
    while (r < p.h) {
        int rest = r;
        while (x == 0 && rest < p.h && blank(0, rest))
            rest++;
        if (rest == p.h)
            break;
        if (rest > r) {
            out.insert(out.end(), {0, 2, 0, (unsigned char)(rest - r)});
            n.up++;
            r = rest;
            continue;
        }
        if (blank(x, r)) {
            out.insert(out.end(), {0, 0});
            n.endofline++;
            x = 0;
            r++;
            continue;
        }
        int zeros = zerosfrom(x, r);
        if (zeros >= 3) {
            out.insert(out.end(), {0, 2, (unsigned char)zeros, 0});
            n.across++;
            x += zeros;
            continue;
        }
        int run = runfrom(x, r);
        if (run >= 3 || run == p.w - x) {
            int second = run > 1 ? at(x + 1, r) : at(x, r);
            out.push_back(run);
            out.push_back(four ? at(x, r) << 4 | second : at(x, r));
            n.runs++;
            x += run;
            continue;
        }
        int len = 0;
        while (x + len < p.w && len < 255 && runfrom(x + len, r) < 3 && zerosfrom(x + len, r) < 3)
            len++;
        if (len < 3) {  // too short to be absolute: a run of one
            out.push_back(1);
            out.push_back(four ? at(x, r) << 4 : at(x, r));
            n.runs++;
            x++;
            continue;
        }
        out.push_back(0);
        out.push_back(len);
        size_t from = out.size();
        for (int i = 0; i < len; i++)
            if (!four)
                out.push_back(at(x + i, r));
            else if (i % 2 == 0)
                out.push_back(at(x + i, r) << 4);
            else
                out.back() |= at(x + i, r);
        if ((out.size() - from) % 2) {
            out.push_back(0);
            n.padded++;
        }
        n.absolute++;
        x += len;
    }
    out.insert(out.end(), {0, 1});
    n.endofpicture++;
    return out;
}

// A channel of 8 bits written in a mask n bits wide: cut, or widened with
// its own top bits, as the library and the editors do.
uint32_t inmask(int c8, uint32_t mask)
{
    if (mask == 0)
        return 0;
    int n = __builtin_popcount(mask);
    uint32_t v = n <= 8 ? c8 >> (8 - n) : c8 << (n - 8) | c8 >> (16 - n);
    return v << __builtin_ctz(mask);
}

Bytes writebmp(const Picture &p, const Form &f, Codes *codes = nullptr)
{
    bool masked = f.compression == bmpmasks || f.compression == bmpalphamasks;
    bool os2 = f.infosize == 12;
    int entry = os2 ? 3 : 4;
    int colours = f.bits <= 8 ? p.palette.size() : 0;
    int rowbytes = (p.w * f.bits + 31) / 32 * 4;
    int masksafter = masked && f.infosize == 40 ? (f.compression == bmpalphamasks ? 16 : 12) : 0;
    Bytes pixels;
    if (f.compression == bmprle8 || f.compression == bmprle4) {
        Codes ignored;
        pixels = runlength(p, f.compression == bmprle4, codes ? *codes : ignored);
    } else {
        for (int r = 0; r < p.h; r++) {
            int y = f.topdown ? r : p.h - 1 - r;
            Bytes row(rowbytes, 0);
            for (int x = 0; x < p.w; x++) {
                int c = p.colour[y * p.w + x], red = c >> 16, green = c >> 8 & 255, blue = c & 255;
                if (f.bits <= 8) {
                    int perbyte = 8 / f.bits;
                    row[x / perbyte] |= p.index[y * p.w + x] << (8 - f.bits * (x % perbyte + 1));
                    continue;
                }
                uint32_t v = red << 16 | green << 8 | blue;
                if (masked)  // any alpha the mask has: it must not matter
                    v = inmask(red, f.masks[0]) | inmask(green, f.masks[1]) | inmask(blue, f.masks[2]) |
                        ((x * 37 + y * 11) * 0x01010101u & f.masks[3]);
                else if (f.bits == 16)
                    v = (red >> 3) << 10 | (green >> 3) << 5 | blue >> 3;
                for (int i = 0; i < f.bits / 8; i++)
                    row[x * f.bits / 8 + i] = v >> 8 * i;
            }
            pixels.insert(pixels.end(), row.begin(), row.end());
        }
    }
    int offbits = 14 + f.infosize + masksafter + colours * entry;
    Bytes b(offbits, 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, offbits + pixels.size());
    put32(b, 10, offbits);
    put32(b, 14, f.infosize);
    if (os2) {
        put16(b, 18, p.w);
        put16(b, 20, p.h);
        put16(b, 22, 1);
        put16(b, 24, f.bits);
    } else {
        put32(b, 18, p.w);
        put32(b, 22, f.topdown ? -p.h : p.h);
        put16(b, 26, 1);
        put16(b, 28, f.bits);
        put32(b, 30, f.compression);
        put32(b, 34, pixels.size());
        put32(b, 38, 2835);
        put32(b, 42, 2835);
        put32(b, 46, colours);
        put32(b, 50, colours);
        for (int i = 0; i < 4 && 40 + 4 * i < f.infosize + masksafter; i++)
            put32(b, 54 + 4 * i, f.masks[i]);
        if (f.infosize >= 108) {
            b[70] = 'B', b[71] = 'G', b[72] = 'R', b[73] = 's';  // sRGB; the end points and gammas stay 0
        }
        if (f.infosize == 124) {
            put32(b, 122, 4);                    // the rendering intent
            put32(b, 126, offbits + pixels.size());  // a profile after the pixels
            put32(b, 130, 16);
        }
    }
    for (int i = 0; i < colours; i++) {
        int c = p.palette[i];
        b[14 + f.infosize + masksafter + i * entry] = c & 255;
        b[15 + f.infosize + masksafter + i * entry] = c >> 8 & 255;
        b[16 + f.infosize + masksafter + i * entry] = c >> 16;
    }
    b.insert(b.end(), pixels.begin(), pixels.end());
    if (f.infosize == 124)
        b.resize(b.size() + 16, 0x6d);  // the embedded profile, skipped
    return b;
}

// ---- reading

// The game's reading of these bytes; the test fails with the reason if it
// refuses them. The bytes themselves stay as they were.
BITMAP *gameread(const Bytes &bytes)
{
    Bytes before = bytes;
    BITMAP *b = nullptr;
    const char *why = readpicture(bytes.data(), bytes.size(), b);
    EXPECT_EQ(why, nullptr) << why;
    EXPECT_EQ(bytes, before);
    return b;
}

// Pixels that differ, or -1 if the sizes do.
int differ(BITMAP *a, BITMAP *b)
{
    if (!a || !b || a->w != b->w || a->h != b->h)
        return -1;
    int n = 0;
    for (int y = 0; y < a->h; y++)
        for (int x = 0; x < a->w; x++)
            n += getpixel(a, x, y) != getpixel(b, x, y);
    return n;
}

// ---- every form against its twin in the library's own reading

enum Source { heromono, herocolours, world };
enum Cut { whole, to555, to565, to444 };

struct Formcase {
    const char *name;
    Source source;
    Form form;
    Form twin;   // the same picture in a form the library reads whole
    Cut cut = whole;   // the twin's colours as narrower channels give them
};

// A picture's colours cut to fewer bits and widened again: to 5 or 6 by the
// library's own tables, to 4 by 17 times (15 is 255).
Picture widened(Picture p, Cut cut)
{
    if (cut == whole)
        return p;
    for (int &c : p.colour) {
        int r = c >> 16, g = c >> 8 & 255, b = c & 255;
        if (cut == to444) {
            r = (r >> 4) * 17, g = (g >> 4) * 17, b = (b >> 4) * 17;
        } else {
            r = _rgb_scale_5[r >> 3], b = _rgb_scale_5[b >> 3];
            g = cut == to555 ? _rgb_scale_5[g >> 3] : _rgb_scale_6[g >> 2];
        }
        c = r << 16 | g << 8 | b;
    }
    return p;
}

const Form plain24 = form(40, 24);

std::vector<Formcase> formcases()
{
    const uint32_t a = 0xff000000;
    return {
        // Paletted, in the palette's full colours.
        {"bits1", heromono, form(40, 1), plain24},
        {"bits4", herocolours, form(40, 4), plain24},
        {"bits8", herocolours, form(40, 8), plain24},
        {"os2_bits8", herocolours, form(12, 8), plain24},
        {"top_down_bits1", heromono, form(40, 1, bmprgb, true), plain24},
        {"top_down_bits4", herocolours, form(40, 4, bmprgb, true), plain24},
        {"top_down_bits8", herocolours, form(40, 8, bmprgb, true), plain24},
        {"header124_bits8", herocolours, form(124, 8), plain24},
        {"header108_bits4_top_down", herocolours, form(108, 4, bmprgb, true), plain24},
        {"rle8", herocolours, form(40, 8, bmprle8), plain24},
        {"rle4", herocolours, form(40, 4, bmprle4), plain24},
        {"header124_rle8", herocolours, form(124, 8, bmprle8), plain24},
        {"header108_rle4", herocolours, form(108, 4, bmprle4), plain24},
        // Newer headers.
        {"header124_bits24", world, form(124, 24), plain24},
        {"header108_bits24", world, form(108, 24), plain24},
        {"header124_bits32", world, form(124, 32), plain24},
        {"header108_bits32", world, form(108, 32), plain24},
        // 16 bits without masks, 5 bits a colour (the library would widen green as if it had 6).
        {"bits16", world, form(40, 16), plain24, to555},
        {"header124_bits16", world, form(124, 16), plain24, to555},
        // Top-down.
        {"top_down_bits16", world, form(40, 16, bmprgb, true), plain24, to555},
        {"top_down_bits24", world, form(40, 24, bmprgb, true), plain24},
        {"top_down_bits32", world, form(40, 32, bmprgb, true), plain24},
        {"top_down_header124_bits24", world, form(124, 24, bmprgb, true), plain24},
        {"top_down_masks565", world, form(40, 16, bmpmasks, true, rgb565), form(40, 16, bmpmasks, false, rgb565)},
        // Masks: 5-6-5, against the library's own reading of them.
        {"masks565", world, form(40, 16, bmpmasks, false, rgb565), form(40, 16, bmpmasks, false, rgb565)},
        {"masks565_bgr", world, form(40, 16, bmpmasks, false, {0x001f, 0x07e0, 0xf800, 0}),
         form(40, 16, bmpmasks, false, rgb565)},
        {"masks565_bgr_by_table", world, form(40, 16, bmpmasks, false, {0x001f, 0x07e0, 0xf800, 0}), plain24, to565},
        {"header124_masks565", world, form(124, 16, bmpmasks, false, rgb565), form(40, 16, bmpmasks, false, rgb565)},
        {"header52_masks565_bgr", world, form(52, 16, bmpmasks, false, {0x001f, 0x07e0, 0xf800, 0}),
         form(40, 16, bmpmasks, false, rgb565)},
        // 5-5-5, against plain 16 bits.
        {"masks555", world, form(40, 16, bmpmasks, false, {0x7c00, 0x03e0, 0x001f, 0}), plain24, to555},
        {"masks555_bgr", world, form(40, 16, bmpmasks, false, {0x001f, 0x03e0, 0x7c00, 0}), plain24, to555},
        {"masks1555_alpha", world, form(40, 16, bmpalphamasks, false, {0x7c00, 0x03e0, 0x001f, 0x8000}),
         plain24, to555},
        {"header56_masks5551_alpha", world, form(56, 16, bmpmasks, false, {0xf800, 0x07c0, 0x003e, 0x0001}),
         plain24, to555},
        {"header108_masks555_bgr", world, form(108, 16, bmpmasks, false, {0x001f, 0x03e0, 0x7c00, 0x8000}),
         plain24, to555},
        // 4-4-4-4.
        {"masks4444_alpha", world, form(124, 16, bmpmasks, false, {0x0f00, 0x00f0, 0x000f, 0xf000}), plain24, to444},
        {"masks4444_bgr", world, form(40, 16, bmpmasks, false, {0x000f, 0x00f0, 0x0f00, 0}), plain24, to444},
        // 8-8-8-8, against plain 24 bits.
        {"masks8888", world, form(40, 32, bmpmasks, false, {0xff0000, 0xff00, 0xff, 0}), plain24},
        {"masks8888_bgr", world, form(40, 32, bmpmasks, false, {0xff, 0xff00, 0xff0000, 0}), plain24},
        {"header124_masks8888_alpha", world, form(124, 32, bmpmasks, false, {0xff0000, 0xff00, 0xff, a}), plain24},
        {"header108_masks8888_bgr_alpha", world, form(108, 32, bmpmasks, false, {0xff, 0xff00, 0xff0000, a}),
         plain24},
        {"masks8888_rgba", world, form(40, 32, bmpalphamasks, false, {a, 0xff0000, 0xff00, 0xff}), plain24},
        {"masks_10_10_10_2", world, form(124, 32, bmpmasks, false, {0x3ff00000, 0xffc00, 0x3ff, 0xc0000000}),
         plain24},
    };
}

class Everyform : public testing::TestWithParam<Formcase> {};

TEST_P(Everyform, ReadsAsTheLibraryReadsItsTwin)
{
    const Formcase &c = GetParam();
    Picture p = c.source == world ? worldpart() : hero(c.source == heromono ? 2 : 16);
    Bytes bytes = writebmp(p, c.form), twin = writebmp(widened(p, c.cut), c.twin);
    Bytes plain;
    ASSERT_EQ(plainbmp(bytes.data(), bytes.size(), plain), nullptr);
    EXPECT_FALSE(plain.empty()) << "already in the plain form: the case shows nothing";
    BITMAP *mine = gameread(bytes), *theirs = decodebmp(twin.data(), twin.size());
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(mine->w, p.w);
    EXPECT_EQ(mine->h, p.h);
    EXPECT_EQ(differ(mine, theirs), 0);
    destroy_bitmap(mine);
    destroy_bitmap(theirs);
}

INSTANTIATE_TEST_SUITE_P(Table, Everyform, testing::ValuesIn(formcases()),
                         [](const testing::TestParamInfo<Formcase> &info) { return info.param.name; });

// The library's own reading of paletted files keeps 6 bits of each colour;
// the game's gives the colours themselves, as a 24-bit file does.
TEST(Palette, ShowsItsColoursWhole)
{
    Picture p = hero(16);
    Bytes bytes = writebmp(p, form(40, 8));
    BITMAP *mine = gameread(bytes);
    ASSERT_NE(mine, nullptr);
    int lowbits = 0;
    for (int y = 0; y < p.h; y++)
        for (int x = 0; x < p.w; x++) {
            EXPECT_EQ(rgbat(mine, x, y), p.colour[y * p.w + x]) << x << "," << y;
            lowbits |= p.colour[y * p.w + x] & 0x030303;
        }
    EXPECT_NE(lowbits, 0) << "no colour of the picture has bits the library would lose";
    destroy_bitmap(mine);
}

TEST(Runlength, TheFixtureHoldsEveryKindOfCode)
{
    for (bool four : {false, true}) {
        SCOPED_TRACE(four ? "rle4" : "rle8");
        Codes n;
        runlength(hero(16), four, n);
        EXPECT_GT(n.runs, 0);
        EXPECT_GT(n.absolute, 0);
        EXPECT_GT(n.padded, 0);
        EXPECT_GT(n.endofline, 0);
        EXPECT_GT(n.across, 0);
        EXPECT_GT(n.up, 0);
        EXPECT_EQ(n.endofpicture, 1);
    }
}

// Masked channels widen as the library widens them at 5 and 6 bits.
TEST(Masks, WidenAsTheLibraryDoes)
{
    starttrials();
    for (int bits : {5, 6}) {
        const int *scale = bits == 5 ? _rgb_scale_5 : _rgb_scale_6;
        Picture p;
        p.w = 1 << bits;
        p.h = 1;
        for (int v = 0; v < p.w; v++)
            p.colour.push_back(scale[v] << 8);  // green
        uint32_t greenmask = ((1u << bits) - 1) << 5;
        BITMAP *b = gameread(writebmp(p, form(40, 16, bmpmasks, false, {0x1fu << (5 + bits), greenmask, 0x1f, 0})));
        ASSERT_NE(b, nullptr);
        for (int v = 0; v < p.w; v++)
            EXPECT_EQ(rgbat(b, v, 0), scale[v] << 8) << bits << " bits, value " << v;
        destroy_bitmap(b);
    }
}

// ---- damaged files

// A run-length picture w x h of two greys, with these codes for pixels.
Bytes rlefile(int w, int h, int bits, const Bytes &codes)
{
    Picture p;
    p.w = w;
    p.h = h;
    p.palette = {0x404040, 0xc0c0c0};
    p.colour.assign(w * h, p.palette[0]);
    p.index.assign(w * h, 0);
    Bytes b = writebmp(p, form(40, bits, bits == 8 ? bmprle8 : bmprle4));
    size_t offbits = b[10] | b[11] << 8;
    b.resize(offbits);
    b.insert(b.end(), codes.begin(), codes.end());
    put32(b, 2, b.size());
    put32(b, 34, codes.size());
    return b;
}

Bytes patched(Bytes b, std::vector<std::pair<size_t, uint32_t>> fields)
{
    for (auto [at, v] : fields)
        put32(b, at, v);
    return b;
}

Bytes masked16(std::array<uint32_t, 4> masks, int infosize = 40)
{
    return writebmp(worldpart(), form(infosize, 16, bmpmasks, false, masks));
}

struct Damaged {
    const char *name;
    std::function<Bytes()> bytes;
    const char *reason;
};

const char *const pastrow = "a run passes the end of its row";
const char *const pastpicture = "a run passes the end of the picture";
const char *const delta = "a delta moves out of the picture";
const char *const early = "its run-length data ends before the end of the picture";

std::vector<Damaged> damagedcases()
{
    return {
        {"rle8_run_past_row", [] { return rlefile(4, 3, 8, {5, 1, 0, 1}); }, pastrow},
        {"rle8_run_past_row_after_others", [] { return rlefile(4, 3, 8, {2, 1, 3, 0, 0, 1}); }, pastrow},
        {"rle8_absolute_past_row", [] { return rlefile(4, 3, 8, {0, 5, 1, 1, 1, 1, 1, 0, 0, 1}); }, pastrow},
        {"rle4_run_past_row", [] { return rlefile(4, 3, 4, {5, 0x10, 0, 1}); }, pastrow},
        {"rle4_absolute_past_row", [] { return rlefile(5, 3, 4, {0, 6, 0x10, 0x10, 0x10, 0, 0, 1}); }, pastrow},
        {"rle8_run_past_picture", [] { return rlefile(2, 2, 8, {2, 1, 0, 0, 2, 1, 0, 0, 1, 1, 0, 1}); },
         pastpicture},
        {"rle8_absolute_past_picture", [] { return rlefile(4, 1, 8, {0, 0, 0, 3, 1, 1, 1, 0, 0, 1}); },
         pastpicture},
        {"rle8_end_of_line_past_picture", [] { return rlefile(4, 2, 8, {0, 0, 0, 0, 0, 0, 0, 1}); },
         "an end of line passes the end of the picture"},
        {"rle8_delta_past_right", [] { return rlefile(4, 3, 8, {1, 1, 0, 2, 4, 0, 0, 1}); }, delta},
        {"rle8_delta_past_top", [] { return rlefile(4, 3, 8, {0, 2, 0, 3, 0, 1}); }, delta},
        {"rle4_delta_past_top", [] { return rlefile(4, 3, 4, {0, 0, 0, 2, 1, 2, 0, 1}); }, delta},
        {"rle8_delta_to_row_end_then_run", [] { return rlefile(4, 3, 8, {0, 2, 4, 0, 1, 1, 0, 1}); }, pastrow},
        {"rle8_no_data", [] { return rlefile(4, 3, 8, {}); }, early},
        {"rle8_ends_after_a_run", [] { return rlefile(4, 3, 8, {4, 1}); }, early},
        {"rle8_ends_inside_a_code", [] { return rlefile(4, 3, 8, {4, 1, 0}); }, early},
        {"rle8_ends_inside_a_delta", [] { return rlefile(4, 3, 8, {0, 2, 1}); }, early},
        {"rle8_ends_inside_an_absolute_run", [] { return rlefile(4, 3, 8, {0, 4, 1, 1}); }, early},
        {"rle8_absolute_run_without_its_padding", [] { return rlefile(4, 1, 8, {0, 3, 1, 1, 1}); }, early},
        {"rle4_ends_inside_an_absolute_run", [] { return rlefile(8, 3, 4, {0, 8, 0x11, 0x11}); }, early},
        {"rle8_colour_past_palette", [] { return rlefile(4, 3, 8, {4, 2, 0, 1}); },
         "a pixel names a colour that its palette does not have"},
        {"rle8_at_4_bits", [] { return patched(rlefile(4, 3, 4, {0, 1}), {{30, bmprle8}}); },
         "its run-length compression is not the one for its bit depth"},
        {"rle4_at_8_bits", [] { return patched(rlefile(4, 3, 8, {0, 1}), {{30, bmprle4}}); },
         "its run-length compression is not the one for its bit depth"},
        {"rle8_top_down", [] { return patched(rlefile(4, 3, 8, {0, 1}), {{22, uint32_t(-3)}}); },
         "it is run-length compressed with its rows top-down, which BMP pictures cannot be"},
        {"header_size_64", [] { return patched(writebmp(worldpart(), plain24), {{14, 64}}); },
         "its header size is not one the game can read (12, 40, 52, 56, 108 or 124 bytes)"},
        {"header124_cut_inside", [] {
             Bytes b = writebmp(worldpart(), form(124, 24));
             b.resize(100);
             return b;
         }, "the file ends inside its header"},
        {"header124_pixels_cut", [] {
             Bytes b = writebmp(worldpart(), form(124, 24));
             b.resize(b.size() - 16 - 1);  // the profile and one byte of pixels
             return b;
         }, "its pixel array runs past the end of the file"},
        {"header124_pixels_inside_header", [] { return patched(writebmp(worldpart(), form(124, 24)), {{10, 100}}); },
         "its pixel array starts inside its headers"},
        {"header124_height_minus_2_to_31", [] {
             return patched(writebmp(worldpart(), form(124, 24)), {{22, 0x80000000}});
         }, "it is larger than 4096 pixels across or down"},
        {"top_down_4097_rows", [] { return patched(writebmp(worldpart(), plain24), {{22, uint32_t(-4097)}}); },
         "it is larger than 4096 pixels across or down"},
        {"header124_masks_at_24_bits", [] {
             return patched(writebmp(worldpart(), form(124, 24)), {{30, bmpmasks}});
         }, "its compression is not one the game can read"},
        {"top_down_colour_past_palette", [] {
             Picture p = hero(16);
             p.palette.resize(3);
             return writebmp(p, form(40, 8, bmprgb, true));
         }, "a pixel names a colour that its palette does not have"},
        {"masks_overlap", [] { return masked16({0xf800, 0x0fe0, 0x001f, 0}); }, "its bit masks overlap"},
        {"masks_overlap_bgr", [] { return masked16({0x003f, 0x07e0, 0xf800, 0}); }, "its bit masks overlap"},
        {"mask_red_empty", [] { return masked16({0, 0x07e0, 0x001f, 0}); },
         "its red, green or blue bit mask is empty"},
        {"mask_blue_empty_header124", [] { return masked16({0xf800, 0x07e0, 0, 0}, 124); },
         "its red, green or blue bit mask is empty"},
        {"mask_not_contiguous", [] { return masked16({0xf800, 0x06e0, 0x001f, 0}); },
         "a bit mask is not one run of adjacent bits"},
        {"mask_not_contiguous_header108", [] { return masked16({0xf801, 0x07e0, 0x001e, 0}, 108); },
         "a bit mask is not one run of adjacent bits"},
        {"mask_outside_16_bits", [] { return masked16({0x1f0000, 0x07e0, 0x001f, 0}); },
         "a bit mask has bits outside its 16-bit pixels"},
        {"masks_cut", [] {
             Bytes b = masked16(rgb565);
             b.resize(14 + 40 + 8);
             return b;
         }, "the file ends inside its bit masks"},
    };
}

class Damagedpicture : public testing::TestWithParam<Damaged> {};

TEST_P(Damagedpicture, IsRefusedWithItsReason)
{
    starttrials();
    const Damaged &d = GetParam();
    Bytes bytes = d.bytes();
    BITMAP *b = nullptr;
    const char *why = readpicture(bytes.data(), bytes.size(), b);
    EXPECT_EQ(b, nullptr);
    ASSERT_NE(why, nullptr);
    EXPECT_STREQ(why, d.reason);
}

INSTANTIATE_TEST_SUITE_P(Table, Damagedpicture, testing::ValuesIn(damagedcases()),
                         [](const testing::TestParamInfo<Damaged> &info) { return info.param.name; });

// The damaged run-length streams are refused for what they hold, not for
// their headers: the same stream, mended, reads.
TEST(Damagedpicture, MendedStreamsRead)
{
    starttrials();
    for (Bytes codes : std::vector<Bytes>{{4, 1, 0, 0, 0, 1}, {0, 2, 4, 0, 0, 1}, {0, 4, 1, 1, 0, 1, 0, 1},
                                          {0, 0, 0, 0, 0, 0}}) {
        for (int bits : {4, 8}) {
            Bytes b = rlefile(4, 3, bits, codes);
            BITMAP *bm = gameread(b);
            ASSERT_NE(bm, nullptr);
            destroy_bitmap(bm);
        }
    }
}

// ---- ImageMagick's own output

struct Magickcase {
    const char *name;
    const char *source;    // in data/
    const char *options;   // between the input and the output
    const char *prefix;    // of the output: its format
    int infosize, bits;
    unsigned compression;
    bool lossless;         // the same pixels as the source; else as ImageMagick reads its file back
};

std::vector<Magickcase> magickcases()
{
    return {
        {"default_24_bits", "hero.bmp", "", "", 124, 24, bmprgb, true},
        {"default_city", "city2.bmp", "", "", 124, 24, bmprgb, true},
        {"alpha_32_bits", "hero.bmp", "-alpha on", "", 124, 32, bmpmasks, true},
        {"palette", "hero.bmp", "-type Palette", "", 124, 4, bmprgb, true},
        {"palette_bmp3", "people.bmp", "-type Palette", "BMP3:", 40, 4, bmprgb, true},
        {"palette_city_rle8", "city1.bmp", "-type Palette", "BMP3:", 40, 8, bmprle8, false},
        {"palette_city_rle8_undithered", "city2.bmp", "+dither -type Palette", "BMP3:", 40, 8, bmprle8, true},
        {"palette_city_header124_rle8", "city4.bmp", "-type Palette", "", 124, 8, bmprle8, false},
        {"two_colours", "hero.bmp", "-type Palette -colors 2", "BMP3:", 40, 1, bmprgb, false},
        {"rgb565", "worldmap.bmp", "-define bmp:subtype=RGB565", "", 124, 16, bmpmasks, false},
        {"rgb555", "worldmap.bmp", "-define bmp:subtype=RGB555", "", 124, 16, bmpmasks, false},
        {"argb1555", "people.bmp", "-alpha on -define bmp:subtype=ARGB1555", "", 124, 16, bmpmasks, false},
        {"os2", "hero.bmp", "", "BMP2:", 12, 24, bmprgb, true},
    };
}

struct Tempdir {
    std::string path;
    Tempdir()
    {
        char t[] = "/tmp/bmpreadXXXXXX";
        path = mkdtemp(t);
    }
    ~Tempdir() { fs::remove_all(path); }
};

int convert(const std::string &args)
{
    return std::system(("convert " + args + " 2>&1").c_str());
}

class Imagemagick : public testing::TestWithParam<Magickcase> {};

TEST_P(Imagemagick, ItsOutputReadsAsItsPicture)
{
    const Magickcase &c = GetParam();
    ASSERT_EQ(std::system("convert -version >/dev/null 2>&1"), 0)
        << "ImageMagick's convert is not installed (the README's test command installs it)";
    starttrials();
    Tempdir t;
    std::string source = std::string(DATADIR) + "/" + c.source, out = t.path + "/out.bmp";
    std::string twinpath = c.lossless ? source : t.path + "/twin.bmp";
    ASSERT_EQ(convert(source + " " + c.options + " " + c.prefix + out), 0);
    if (!c.lossless) {
        ASSERT_EQ(convert(out + " -type TrueColor BMP3:" + twinpath), 0);
    }
    Bytes bytes = readbytes(out), twin = readbytes(twinpath);
    Bmpheader h;
    ASSERT_EQ(readheader(bytes.data(), bytes.size(), h), nullptr);
    EXPECT_EQ(h.infosize, unsigned(c.infosize));
    EXPECT_EQ(h.bits, unsigned(c.bits));
    EXPECT_EQ(h.compression, c.compression);
    BITMAP *mine = gameread(bytes), *theirs = decodebmp(twin.data(), twin.size());
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(differ(mine, theirs), 0);
    destroy_bitmap(mine);
    destroy_bitmap(theirs);
}

INSTANTIATE_TEST_SUITE_P(Table, Imagemagick, testing::ValuesIn(magickcases()),
                         [](const testing::TestParamInfo<Magickcase> &info) { return info.param.name; });

} // namespace
