// SPDX-License-Identifier: MIT
// The winged hero's sprite, over the map and in a city alike.
#include "draw.h"

// The cell of herobmp follows the signs of the velocity: columns left, still,
// right; the bottom row only while diving.
void drawhero(BITMAP *to, int x, int y, int xvel, int yvel)
{
    int cellx = xvel < 0 ? 0 : xvel == 0 ? spritewidth : 2 * spritewidth;
    int celly = yvel > 0 ? spriteheight : 0;
    masked_blit(herobmp, to, cellx, celly, x, y, spritewidth, spriteheight);
}
