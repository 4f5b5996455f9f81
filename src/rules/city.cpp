// SPDX-License-Identifier: MIT
// A city: the hero flies and coasts over the city at night, its last 25
// centres trail behind it, and the people falling from the roofs are
// caught by that trail. All sixteen caught at once bring the city to peace
// and its passage follows; until then Space leaves for the map.
#include "rules.h"

Step updatecity(Game &g, const Input &in, Soundstarts &starts)
{
    // The newest trail point is where the hero's centre is before this frame's move.
    g.trailhead = (g.trailhead + 1) % traillength;
    g.trail[g.trailhead] = {g.herox + spritewidth / 2, g.heroy + spriteheight / 2};

    flyhero(in, g.herox, g.heroy, g.heroxvel, g.heroyvel, coasting);
    g.shown = {cityscreen, g.currentcity, g.herox, g.heroy, g.heroxvel, g.heroyvel};

    if (movejumpers(g, starts))
        return topeace;
    return spacepress(g, in, true) ? tomap : staying;
}
