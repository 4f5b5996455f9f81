// SPDX-License-Identifier: MIT
// The whole game played on the rules alone, by a bot that looks at the game
// value: Space through the intro, each city of cityorder flown to on the map
// and entered, brought to peace by the sweep of sweep.h, and Space on each
// passage, the closing one too. The headless whole-game test plays it, and
// the planner writes its games out as replays.
#ifndef MERAVOSS_TOOLS_WHOLEBOT_H
#define MERAVOSS_TOOLS_WHOLEBOT_H

#include "game.h"
#include "sweep.h"
#include <algorithm>
#include <cstdlib>

// The sweep's keys as an input record.
inline Input held(const Keys &k)
{
    Input in;
    in.held = (k.left ? inleft : 0u) | (k.right ? inright : 0u) | (k.up ? inup : 0u) | (k.down ? indown : 0u);
    return in;
}

// The arrow keys that bring the map hero into the 9x9 square around
// (tx, ty), x first, then y. Letting go stops a map body at once, so a key
// is held only while this frame's step cannot carry the hero past the square.
inline bool steertowards(const Game &g, Input &in, int tx, int ty)
{
    auto axis = [&in](int d, int v, unsigned lesskey, unsigned morekey) {
        in.held &= ~(lesskey | morekey);
        if (std::abs(d) <= 4)
            return true;
        int dir = d > 0 ? 1 : -1;
        int next = std::max(5, std::min(maxvel, v * dir + 1));
        if (std::abs(d) - next >= -4)
            in.held |= dir > 0 ? morekey : lesskey;
        return false;
    };
    if (!axis(tx - g.mapx, g.mapxvel, inleft, inright))
        return false;
    return axis(ty - g.mapy, g.mapyvel, inup, indown);
}

struct Wholebot {
    int next = 0;             // the city of cityorder flown to next
    int cityframes = 0;       // frames in the city so far
    bool space = false;       // Space held in the frame before
    Sweeper sweep{maxx, maxy, 1};

    // What to hold in the frame to come.
    Input decide(const Game &g)
    {
        Input in;
        if (g.screen != cityscreen)
            cityframes = 0;
        switch (g.screen) {
        case intro:
        case storyscreen:
            // Pressed and let go by turns: every press acts.
            space = !space;
            if (space)
                in.held = inspace;
            break;
        case mapscreen:
            while (next < cities && g.completed[cityorder[next]])
                next++;
            if (next < cities) {
                int c = cityorder[next];
                if (steertowards(g, in, landmarks[c].x, landmarks[c].y + maptop))
                    in.held |= inspace;
            }
            break;
        case cityscreen: {
            int c = g.currentcity;
            if (cityframes == 0)
                sweep = Sweeper(maxx, maxy, sweeprows[c][0]);
            else if (cityframes % rowframes == 0)
                sweep.restart(sweeprows[c][cityframes / rowframes % 2]);
            cityframes++;
            in = held(sweep.decide(g.herox, g.heroy));
            break;
        }
        }
        return in;
    }
};

#endif
