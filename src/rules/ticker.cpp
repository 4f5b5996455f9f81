// SPDX-License-Identifier: MIT
// The ticker: one frame of the screen that runs, then the change of screen
// that frame asked for. Here and nowhere else the game changes screen, with
// the select sound, the latch clearing and the map's lockout that go with it.
#include "rules.h"

// P (or Pause, or a window losing the focus) stops the game on its press
// and starts it again on the next. The frame of either press moves nothing,
// and while paused nothing moves at all, the frame count neither: a game
// paused for a while goes on as if the pause had never been. A Space held
// when the game goes on is not seen by any screen, the map included, until
// it has been let go.
static bool pausing(Game &g, const Input &in)
{
    bool press = isdown(in, inpause) && !g.pauseheld;
    g.pauseheld = isdown(in, inpause);
    if (press) {
        g.paused = !g.paused;
        g.spacefrompause = !g.paused && isdown(in, inspace);
    }
    return press || g.paused;
}

void tick(Game &g, const Input &held, Soundstarts &starts)
{
    starts.count = 0;
    if (pausing(g, held))
        return;
    Input in = held;
    if (g.spacefrompause && isdown(held, inspace))
        in.held &= ~inspace;
    else
        g.spacefrompause = false;
    g.frame++;
    Step step = staying;
    switch (g.screen) {
    case intro:       step = updateintro(g, in);         break;
    case mapscreen:   step = updatemap(g, in);           break;
    case cityscreen:  step = updatecity(g, in, starts);  break;
    case storyscreen: step = updatestory(g, in);         break;
    }
    changescreen(g, step, starts);
}

// Every visit to a city starts with its hero at rest at (160, 160), and
// every return to the map sets it back there.
static void cityheroatrest(Game &g)
{
    g.herox = 160;
    g.heroy = 160;
    g.heroxvel = 0;
    g.heroyvel = 0;
}

// The new screen runs from the next frame. A held Space never acts twice:
// every change clears the latch, and every arrival on the map waits out
// the lockout before Space can enter a city.
void changescreen(Game &g, Step step, Soundstarts &starts)
{
    switch (step) {
    case staying:
        return;
    case tomap:
        // From the intro the map hero starts at (160, 160); back from a city
        // or a passage it waits where it entered the city.
        if (g.screen == intro) {
            g.mapx = 160;
            g.mapy = 160;
        } else {
            cityheroatrest(g);
        }
        g.screen = mapscreen;
        startsound(starts, selectsound);
        g.screentimer = -maplockout;
        break;
    case tocity:
        cityheroatrest(g);
        g.screen = cityscreen;
        g.currentcity = regionat(g.mapx, g.mapy);
        startsound(starts, selectsound);
        for (int i = 0; i < jumpercount; i++)
            spawnjumper(g, i);
        for (Point &p : g.trail)
            p = {g.herox + spritewidth / 2, g.heroy + spriteheight / 2};
        g.trailhead = 0;
        break;
    case topeace:
        // The passage always shows: Space is not read in the frame of peace,
        // and a Space held through it has to be let go and pressed again.
        g.screen = storyscreen;
        g.completed[g.currentcity] = true;
        startsound(starts, selectsound);
        break;
    case toclosing:
        g.currentcity = closingpassage;
        break;
    case toend:
        g.quitrequested = true;
        break;
    }
    g.spacereleased = false;
}
