// SPDX-License-Identifier: MIT
// The painting routines every picture shares: boxes, lines, discs, filled
// outlines, gradients, glows and stamped pixel drawings, all clipped to the
// picture, and our own small random generator.
#include <algorithm>
#include <cstring>

#include "gendata.h"

Picture newpicture(int w, int h, unsigned colour)
{
    Picture p;
    p.w = w;
    p.h = h;
    p.px.assign(w * h, colour);
    return p;
}

unsigned rgb(int r, int g, int b)
{
    r = std::clamp(r, 0, 255);
    g = std::clamp(g, 0, 255);
    b = std::clamp(b, 0, 255);
    return (r << 16) | (g << 8) | b;
}

int red(unsigned c) { return (c >> 16) & 255; }
int green(unsigned c) { return (c >> 8) & 255; }
int blue(unsigned c) { return c & 255; }

// The colour part/whole of the way from one colour to another.
unsigned mix(unsigned from, unsigned to, int part, int whole)
{
    return rgb(red(from) + (red(to) - red(from)) * part / whole,
               green(from) + (green(to) - green(from)) * part / whole,
               blue(from) + (blue(to) - blue(from)) * part / whole);
}

void put(Picture &p, int x, int y, unsigned c)
{
    if (x >= 0 && y >= 0 && x < p.w && y < p.h)
        p.px[y * p.w + x] = c;
}

unsigned get(const Picture &p, int x, int y)
{
    x = std::clamp(x, 0, p.w - 1);
    y = std::clamp(y, 0, p.h - 1);
    return p.px[y * p.w + x];
}

// Corners included.
void box(Picture &p, int left, int top, int right, int bottom, unsigned c)
{
    for (int y = std::max(top, 0); y <= std::min(bottom, p.h - 1); y++)
        for (int x = std::max(left, 0); x <= std::min(right, p.w - 1); x++)
            p.px[y * p.w + x] = c;
}

// Both ends included.
void line(Picture &p, int x0, int y0, int x1, int y1, unsigned c)
{
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        put(p, x0, y0, c);
        if (x0 == x1 && y0 == y1)
            return;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// Round at every size: the r*r + r bound keeps the rim from sprouting pips.
void disc(Picture &p, int cx, int cy, int r, unsigned c)
{
    for (int y = -r; y <= r; y++)
        for (int x = -r; x <= r; x++)
            if (x * x + y * y <= r * r + r)
                put(p, cx + x, cy + y, c);
}

// A filled outline of corners (x, y), x and y taken in turn from xy; a pixel
// is inside when its centre is.
void polygon(Picture &p, const int *xy, int corners, unsigned c)
{
    int top = p.h, bottom = 0;
    for (int i = 0; i < corners; i++) {
        top = std::min(top, xy[2 * i + 1]);
        bottom = std::max(bottom, xy[2 * i + 1]);
    }
    std::vector<int> cuts;
    for (int y = std::max(top, 0); y <= std::min(bottom, p.h - 1); y++) {
        cuts.clear();
        // Twice the pixel centre's row, so that halves stay integer.
        int cy = 2 * y + 1;
        for (int i = 0; i < corners; i++) {
            int j = (i + 1) % corners;
            int x0 = xy[2 * i], y0 = 2 * xy[2 * i + 1];
            int x1 = xy[2 * j], y1 = 2 * xy[2 * j + 1];
            if ((y0 <= cy && y1 > cy) || (y1 <= cy && y0 > cy))
                cuts.push_back(x0 + (x1 - x0) * (cy - y0) / (y1 - y0));
        }
        std::sort(cuts.begin(), cuts.end());
        for (size_t k = 0; k + 1 < cuts.size(); k += 2)
            for (int x = cuts[k]; x < cuts[k + 1]; x++)
                put(p, x, y, c);
    }
}

// How much of pixel (x, y), out of 16, lies inside the outline: its 4 x 4
// sample points counted.
int coverage(const int *xy, int corners, int x, int y)
{
    const int n = 4;
    int inside = 0;
    for (int sy = 0; sy < n; sy++)
        for (int sx = 0; sx < n; sx++) {
            // The sample point in 2n-ths of a pixel.
            long px = 2 * n * x + 2 * sx + 1, py = 2 * n * y + 2 * sy + 1;
            bool in = false;
            for (int i = 0, j = corners - 1; i < corners; j = i++) {
                long xi = 2 * n * xy[2 * i], yi = 2 * n * xy[2 * i + 1];
                long xj = 2 * n * xy[2 * j], yj = 2 * n * xy[2 * j + 1];
                int down = yj > yi ? 1 : -1;
                if ((yi > py) != (yj > py) &&
                    (px - xi) * (yj - yi) * down < (xj - xi) * (py - yi) * down)
                    in = !in;
            }
            inside += in;
        }
    return inside;
}

// The corners' box: left, top, right, bottom.
static Box bounds(const int *xy, int corners)
{
    Box b = {xy[0], xy[1], xy[0], xy[1]};
    for (int i = 1; i < corners; i++) {
        b.left = std::min(b.left, xy[2 * i]);
        b.right = std::max(b.right, xy[2 * i]);
        b.top = std::min(b.top, xy[2 * i + 1]);
        b.bottom = std::max(b.bottom, xy[2 * i + 1]);
    }
    return b;
}

// The same outline with a smooth edge: each pixel takes as much of the
// colour as it has sample points inside, so a slope shows no steps.
void smoothpolygon(Picture &p, const int *xy, int corners, unsigned c)
{
    Box b = bounds(xy, corners);
    for (int y = std::max(b.top, 0); y <= std::min(b.bottom, p.h - 1); y++)
        for (int x = std::max(b.left, 0); x <= std::min(b.right, p.w - 1); x++)
            if (int part = coverage(xy, corners, x, y))
                put(p, x, y, mix(get(p, x, y), c, part, 16));
}

// An outline with a smooth edge in two colours: lit where it lies inside
// the second outline (within the first), shade elsewhere, the line between
// them smooth too.
void smoothtwotone(Picture &p, const int *xy, int corners, const int *litxy, int litcorners,
                   unsigned shade, unsigned lit)
{
    Box b = bounds(xy, corners);
    for (int y = std::max(b.top, 0); y <= std::min(b.bottom, p.h - 1); y++)
        for (int x = std::max(b.left, 0); x <= std::min(b.right, p.w - 1); x++)
            if (int part = coverage(xy, corners, x, y)) {
                int litpart = std::min(coverage(litxy, litcorners, x, y), part);
                put(p, x, y, mix(get(p, x, y), mix(shade, lit, litpart, part), part, 16));
            }
}

// Rows top to bottom fade from one colour to the other.
void verticalgradient(Picture &p, int top, int bottom, unsigned from, unsigned to)
{
    for (int x = 0; x < p.w; x++)
        columngradient(p, x, top, bottom, from, to);
}

// The same down one column only.
void columngradient(Picture &p, int x, int top, int bottom, unsigned from, unsigned to)
{
    for (int y = top; y <= bottom; y++)
        put(p, x, y, mix(from, to, y - top, std::max(bottom - top, 1)));
}

// Light of colour c spread round the box from (left, top) to (right,
// bottom): strength (out of 256) next to it, fading to nothing reach pixels
// away. A box of one pixel gives a round glow.
void glow(Picture &p, int left, int top, int right, int bottom, int reach, unsigned c,
          int strength)
{
    for (int y = std::max(top - reach, 0); y <= std::min(bottom + reach, p.h - 1); y++)
        for (int x = std::max(left - reach, 0); x <= std::min(right + reach, p.w - 1); x++) {
            int dx = std::max({left - x, 0, x - right}), dy = std::max({top - y, 0, y - bottom});
            int d = dx * dx + dy * dy;
            if (d >= reach * reach)
                continue;
            unsigned &px = p.px[y * p.w + x];
            px = mix(px, c, strength * (reach * reach - d) / (reach * reach), 256);
        }
}

// A round glow of radius r round (cx, cy).
void glow(Picture &p, int cx, int cy, int r, unsigned c, int strength)
{
    glow(p, cx, cy, cx, cy, r, c, strength);
}

// A small pixel drawing: one string per row, each character a key of
// colours[]; '.' and any character not in keys leave the picture as it is.
// Every character becomes a scale x scale square.
void stamp(Picture &p, int x, int y, const char *const *rows, const char *keys,
           const unsigned *colours, int scale)
{
    for (int row = 0; rows[row]; row++)
        for (int col = 0; rows[row][col]; col++) {
            const char *k = std::strchr(keys, rows[row][col]);
            if (rows[row][col] == '.' || !k)
                continue;
            box(p, x + col * scale, y + row * scale, x + col * scale + scale - 1,
                y + row * scale + scale - 1, colours[k - keys]);
        }
}

// Xorshift: the same seed gives the same pictures on every machine.
unsigned nextrandom(unsigned &seed)
{
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    return seed;
}

// 0 to n - 1.
int randomto(unsigned &seed, int n)
{
    return nextrandom(seed) % n;
}
