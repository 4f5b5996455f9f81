// SPDX-License-Identifier: MIT
// The passages: after each city brought to peace, and the closing passage
// once all five are. Space goes back to the map, on to the closing passage,
// or, from that, ends the game.
#include "rules.h"

static bool allatpeace(const Game &g)
{
    for (bool c : g.completed)
        if (!c)
            return false;
    return true;
}

Step updatestory(Game &g, const Input &in)
{
    g.shown.screen = storyscreen;
    g.shown.page = g.currentcity;
    if (!spacepress(g, in, true))
        return staying;
    if (!allatpeace(g))
        return tomap;
    return g.currentcity >= closingpassage ? toend : toclosing;
}
