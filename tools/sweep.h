// SPDX-License-Identifier: MIT
// The bot that brings a city to peace in the whole-game run, as a rule of
// what to hold after seeing where the hero is: down to the bottom, up by
// taps of Up to its row, then wall to wall at full speed, turning once it
// stands at a wall; every so often down again and up to another row, as
// some rows resonate with the falls of some roofs. The planner
// (planpeace.cpp) plays it on the game's own rules; the end-to-end run
// plays it on the screen.
#ifndef MERAVOSS_TOOLS_SWEEP_H
#define MERAVOSS_TOOLS_SWEEP_H

// The order the whole-game run flies the cities in (New York, Sao Paulo,
// Johannesburg, London, Tokyo: each the nearest of those left) and the
// seed it deals, chosen with the planner.
const int cityorder[5] = {0, 1, 3, 2, 4};
const long wholegameseed = 1036;

// The two rows of each city, in taps above the bottom, and how often the
// bot changes from one to the other.
const int sweeprows[5][2] = {{1, 2}, {1, 4}, {1, 3}, {3, 2}, {2, 1}};
const int rowframes = 600;
const int rowms = rowframes * 1000 / 30;

struct Keys {
    bool left = false, right = false, up = false, down = false;
};

// A tap of Up lifts a body at rest by 15 rows: a kick to 5, then it coasts
// 4, 3, 2 and 1. A tap that was not seen is made again.
struct Sweeper {
    int right, bottom;             // the hero's largest x and y
    int lifts;
    int phase = 0, still = 0, lastx = -1, lasty = -1;
    bool goingright = true;

    Sweeper(int right, int bottom, int lifts) : right(right), bottom(bottom), lifts(lifts) {}

    // Down again and up to another row.
    void restart(int newlifts)
    {
        lifts = newlifts;
        phase = 0;
    }

    // What to hold after a look that found the hero at (x, y); up is a tap.
    Keys decide(int x, int y)
    {
        const int lift = 15;
        Keys k;
        still = (x == lastx && y == lasty) ? still + 1 : 0;
        lastx = x, lasty = y;
        if (phase == 0) {          // down until it stands on the bottom
            if (y == bottom)
                phase = 1;
            else
                k.down = true;
        }
        if (phase == 1 && still >= 3) {   // at rest: a tap, or its row reached
            int row = bottom - lift * lifts;
            if (y > row) {
                k.up = true;
                still = 0;
            } else if (y == row) {
                phase = 2;
            } else {
                phase = 0;
            }
        }
        if (phase == 2) {
            if (x == right)
                goingright = false;
            else if (x == 0)
                goingright = true;
            (goingright ? k.right : k.left) = true;
        }
        return k;
    }
};

#endif
