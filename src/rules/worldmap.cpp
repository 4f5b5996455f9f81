// SPDX-License-Identifier: MIT
// The world map: the hero flies over the world, and Space over an anguished
// city enters it once the lockout after each arrival is over. The drawing
// names the region under the hero with the city's state.
#include "rules.h"

unsigned char regions[screenheight][screenwidth];

// Only the pixel under the sprite's top-left corner counts.
int regionat(int x, int y)
{
    if (x < 0 || x >= screenwidth || y < 0 || y >= screenheight)
        return opensea;
    return regions[y][x];
}

Step updatemap(Game &g, const Input &in)
{
    flyhero(in, g.mapx, g.mapy, g.mapxvel, g.mapyvel, stopping);
    g.shown = {mapscreen, 0, g.mapx, g.mapy, g.mapxvel, g.mapyvel};

    int region = regionat(g.mapx, g.mapy);
    g.screentimer++;
    if (spacepress(g, in, false) && g.screentimer > 0 && region != opensea && !g.completed[region])
        return tocity;
    return staying;
}
