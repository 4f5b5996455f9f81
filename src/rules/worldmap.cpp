// SPDX-License-Identifier: MIT
// The world map: the hero flies over the world, the region under it is named
// in the lower right with the city's state, and Space over an anguished city
// enters it once the lockout after each arrival is over.
#include "game.h"

static const int opensea = cities;   // the region of every colour that is no city

// Tested in the order of the landmarks; the first of the colour under the
// hero names it.
static const char *const regionnames[cities + 1] = {
    "New York", "Sao Paulo", "London", "Johannesburg", "Tokyo", "International Waters"};

// Every visit to a city starts with its hero at rest at (160, 160).
static void cityheroatrest(Mainvars &m)
{
    m.herox = 160;
    m.heroy = 160;
    m.heroxvel = 0;
    m.heroyvel = 0;
}

static void entercity(Mainvars &m, int region)
{
    cityheroatrest(m);
    gamestate = cityscreen;
    m.currentcity = region;
    play_sample(selectwav, 255, pan, pitch, 0);
    for (int i = 0; i < jumpercount; i++)
        spawnjumper(m, i);
    for (int t = 0; t < traillength; t++)
        m.trail[t] = {m.herox + spritewidth / 2, m.heroy + spriteheight / 2};
    m.trailhead = 0;
    m.spacereleased = false;
}

void runworldmap(Mainvars &m)
{
    flyhero(m.mapx, m.mapy, m.mapxvel, m.mapyvel, stopping);
    blit(worldmap, buffer, 0, 0, 0, maptop, mapwidth, mapheight);

    // Only the pixel under the sprite's top-left corner counts.
    int under = getpixel(buffer, m.mapx, m.mapy);
    int region = 0;
    while (region < opensea && getpixel(worldmap, landmarks[region].x, landmarks[region].y) != under)
        region++;

    int white = makecol(255, 255, 255), black = makecol(0, 0, 0);
    textout_ex(buffer, font, regionnames[region], namelabel.x, namelabel.y, white, black);
    if (region != opensea)
        textout_ex(buffer, font, completed[region] ? "At peace" : "Anguished", statelabel.x,
                   statelabel.y, white, black);
    drawhero(m.mapx, m.mapy, m.mapxvel, m.mapyvel);

    m.screentimer++;
    if (spacepress(m, false) && m.screentimer > 0 && region != opensea && !completed[region])
        entercity(m, region);
}

// Back from a city or a passage: the map hero waits where it entered the
// city, the city hero is set back to rest at (160, 160).
void returntomap(Mainvars &m)
{
    gamestate = mapscreen;
    play_sample(selectwav, 255, pan, pitch, 0);
    cityheroatrest(m);
    m.screentimer = -maplockout;
    m.spacereleased = false;
}
