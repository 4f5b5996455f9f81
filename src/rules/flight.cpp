// SPDX-License-Identifier: MIT
// How the winged hero flies, over the map and in a city alike: a key kicks a
// slow body to 5 at once and then adds one a frame, the speed is held to 15,
// and the body stays on the screen. The map body stops when its keys are let
// go; the city body coasts, losing one a frame.
#include "rules.h"

static const int kick = 5;        // speed a key gives at once to a slow body
static const int kickwindow = 4;  // speeds 0..4 in the key's direction kick

static int towardzero(int v)
{
    return v > 0 ? v - 1 : v < 0 ? v + 1 : 0;
}

// One key's rule on one axis: dir is -1 or +1, other the velocity on the
// other axis as it stands when the rule runs.
static void pushaxis(int &v, int other, int dir)
{
    int along = v * dir;
    if (along >= 0 && along <= kickwindow && other == 0)
        v = kick * dir;
    else
        v += dir;
}

// Keeps a coordinate within 0..max; an axis stopped at an edge loses its speed.
static void clampaxis(int &v, int &vel, int max)
{
    if (v < 0) {
        v = 0;
        vel = 0;
    } else if (v > max) {
        v = max;
        vel = 0;
    }
}

void flyhero(const Input &in, int &x, int &y, int &xvel, int &yvel, Release rule)
{
    bool left = isdown(in, inleft), right = isdown(in, inright);
    bool up = isdown(in, inup), down = isdown(in, indown);

    if (left)  pushaxis(xvel, yvel, -1);
    if (right) pushaxis(xvel, yvel, +1);
    if (up)    pushaxis(yvel, xvel, -1);
    if (down)  pushaxis(yvel, xvel, +1);

    if (!left && !right)
        xvel = rule == stopping ? 0 : towardzero(xvel);
    if (!up && !down)
        yvel = rule == stopping ? 0 : towardzero(yvel);

    while (lengthsq(xvel, yvel) > maxvel * maxvel) {
        xvel = towardzero(xvel);
        yvel = towardzero(yvel);
    }

    x += xvel;
    y += yvel;

    clampaxis(x, xvel, maxx);
    clampaxis(y, yvel, maxy);
}
