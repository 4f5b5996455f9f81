// SPDX-License-Identifier: MIT
// The game's icon at every size a desktop asks for: a round patch of night
// sky with a moon, stars and a few roofs, and the hero's still cell, rim and
// all, blown up over it. Outside the round patch the icon is see-through,
// and its edge is smoothed by counting how much of each pixel it covers.
// The hero comes from drawhero(), so the icon follows when the hero is
// redrawn.
#include <algorithm>

#include "gendata.h"

const int iconsizes[iconcount] = {16, 32, 48, 64, 128, 256};

// The sky is drawn on a grid of 48 units and scaled to the icon's size.
const int grid = 48;

// How much of pixel (x, y), out of 255, the disc filling a size x size icon
// covers: its 4x4 sample points are counted in eighths of a pixel.
static int coverage(int size, int x, int y)
{
    const int r = 4 * size;  // centre and radius in eighths of a pixel
    int inside = 0;
    for (int sy = 1; sy < 8; sy += 2)
        for (int sx = 1; sx < 8; sx += 2) {
            long dx = 8 * x + sx - r, dy = 8 * y + sy - r;
            if (dx * dx + dy * dy <= long(r) * r)
                inside++;
        }
    return inside * 255 / 16;
}

Icon drawicon(int size)
{
    Icon icon{newpicture(size, size, 0), std::vector<unsigned char>(size * size)};
    Picture &p = icon.picture;
    auto at = [&](int units) { return units * size / grid; };

    verticalgradient(p, 0, size - 1, skyzenith, skyhaze);
    // Below 32 pixels a star or the moon would be a stray pixel: the hero alone.
    if (size >= 32) {
        unsigned seed = 0x1c0;
        const int dot = std::max(1, size / grid);
        for (int i = 0; i < 14; i++) {
            int x = at(randomto(seed, grid)), y = at(randomto(seed, grid * 2 / 3));
            box(p, x, y, x + dot - 1, y + dot - 1, i % 3 ? starpale : starbright);
        }
        disc(p, at(36), at(12), at(5), moonlight);
        disc(p, at(34), at(11), at(4), mix(skyzenith, skymiddle, 1, 3));
    }
    // A few roofs along the foot: left, right and top, in units.
    const int roofs[][3] = {{0, 8, 40}, {8, 14, 37}, {14, 22, 42}, {22, 28, 35},
                            {28, 36, 41}, {36, 42, 38}, {42, 48, 43}};
    for (const auto &r : roofs) {
        box(p, at(r[0]), at(r[2]), at(r[1]) - 1, size - 1, farwall);
        box(p, at(r[0]), at(r[2]), at(r[1]) - 1, at(r[2]) + std::max(0, size / grid - 1), roofedge);
    }
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++)
            icon.alpha[y * size + x] = coverage(size, x, y);

    // The hero's still cell, rim and all, scale times over: it fills the
    // smallest icon and about two thirds of the others.
    const Picture hero = drawhero();
    const int still = 1, scale = (size + 8) / 12;
    const int left = (size - spritewidth * scale) / 2, top = size <= 16 ? 0 : at(4);
    for (int y = 0; y < spriteheight; y++)
        for (int x = 0; x < spritewidth; x++) {
            unsigned c = get(hero, still * spritewidth + x, y);
            if (c == maskpink)
                continue;
            int x0 = left + x * scale, y0 = top + y * scale;
            box(p, x0, y0, x0 + scale - 1, y0 + scale - 1, c);
            for (int yy = y0; yy < std::min(y0 + scale, size); yy++)
                for (int xx = x0; xx < std::min(x0 + scale, size); xx++)
                    icon.alpha[yy * size + xx] = 255;
        }
    return icon;
}
