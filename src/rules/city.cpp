// SPDX-License-Identifier: MIT
// A city: the hero flies and coasts over the city at night, its last 25
// centres trail behind it fading to black, and the people falling from the
// roofs are caught by that trail. All sixteen caught at once bring the city
// to peace and its passage follows; until then Space leaves for the map.
#include "game.h"

// The trail from its oldest point to its newest: 24 segments, each a line
// of grey shade/2 with a dot of grey shade on its older end, 5 lighter for
// each newer segment.
static void drawtrail(const Mainvars &m)
{
    int trailshade = 0;
    for (int j = (m.trailhead + 1) % traillength; j != m.trailhead; j = (j + 1) % traillength) {
        const Point &from = m.trail[j], &to = m.trail[(j + 1) % traillength];
        int g = trailshade / 2;
        line(buffer, from.x, from.y, to.x, to.y, makecol(g, g, g));
        putpixel(buffer, from.x, from.y, makecol(trailshade, trailshade, trailshade));
        trailshade += 5;
    }
}

void runcity(Mainvars &m)
{
    // The newest trail point is where the hero's centre is before this frame's move.
    m.trailhead = (m.trailhead + 1) % traillength;
    m.trail[m.trailhead] = {m.herox + spritewidth / 2, m.heroy + spriteheight / 2};

    flyhero(m.herox, m.heroy, m.heroxvel, m.heroyvel, coasting);
    blit(city[m.currentcity], buffer, 0, 0, 0, 0, screenwidth, screenheight);
    drawtrail(m);
    drawhero(m.herox, m.heroy, m.heroxvel, m.heroyvel);

    if (runjumpers(m)) {
        gamestate = storyscreen;
        completed[m.currentcity] = true;
        play_sample(selectwav, 255, pan, pitch, 0);
        // The passage always shows: Space is not read in the frame of peace,
        // and a Space held through it has to be let go and pressed again.
        m.spacereleased = false;
        return;
    }

    if (spacepress(m, true))
        returntomap(m);
}
