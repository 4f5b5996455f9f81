// SPDX-License-Identifier: MIT
// The parts of the ticker: each screen's frame, the flight of the hero, the
// falling people, the space-key latch and the random deal. tick (ticker.cpp)
// runs one screen a frame and makes the change of screen it asks for.
#ifndef MERAVOSS_RULES_H
#define MERAVOSS_RULES_H

#include "game.h"

// What a screen's frame asks the ticker to do when it is over. Every change
// of screen, and the story's two steps to the end, are made by changescreen
// alone.
enum Step { staying, tomap, tocity, topeace, toclosing, toend };
void changescreen(Game &g, Step step, Soundstarts &starts);

// The screens, one frame each: they move the game, say what the frame
// shows (Game::shown) and what comes next.
Step updateintro(Game &g, const Input &in);
Step updatemap(Game &g, const Input &in);
Step updatecity(Game &g, const Input &in, Soundstarts &starts);
Step updatestory(Game &g, const Input &in);

// game.cpp: the latch and the deal
bool spacepress(Game &g, const Input &in, bool uselatch);
void seeddealer(Dealer &d, unsigned seed);
int deal(Dealer &d);                 // 0..2^31-1, as rand()
void startsound(Soundstarts &starts, Soundid s);

// flight.cpp
enum Release { stopping, coasting };  // what an axis does with neither of its keys held
void flyhero(const Input &in, int &x, int &y, int &xvel, int &yvel, Release rule);

// jumpers.cpp
void spawnjumper(Game &g, int i);
bool movejumpers(Game &g, Soundstarts &starts);  // the jumper pass; true when all were caught

#endif
