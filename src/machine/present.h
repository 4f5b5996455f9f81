// SPDX-License-Identifier: MIT
// The frame onto the screen (present.cpp) and the library's insides it leans
// on where they are there (xinside.cpp).
#ifndef MERAVOSS_PRESENT_H
#define MERAVOSS_PRESENT_H

#include <allegro.h>
#include <vector>

// present.cpp
struct Area {
    int x, y, w, h;                  // in game pixels
};
// What a present sends: the areas of the frame that changed, or the whole
// screen (every row, and the black around the picture too).
struct Changes {
    bool whole = false;
    std::vector<Area> areas;
};
// The parts of now that differ from was: one area for each run of changed
// rows (a run goes on over up to 4 unchanged rows), as wide as the columns
// that changed in it. Where nothing changed, the top left pixel alone: every
// frame still reaches the X server at its tick. Without was (or with one of
// another size or depth), the whole frame.
Changes changedareas(BITMAP *was, BITMAP *now);
// What the screen holds, as the presents so far left it: a copy of the last
// frame sent, unless something may have spoilt the window since.
struct Shown {
    BITMAP *frame = nullptr;
    bool spoilt = true;
};
// What to send of now: the whole frame when the screen's copy is spoilt or
// of another size or depth, else what changed; the copy then holds now.
Changes tosend(Shown &s, BITMAP *now);
void presentwhole();                 // the next present sends the whole screen (the window was spoilt)
bool todayspath();                   // MERAVOSS_PRESENT=old: the whole frame, vsync, no held thread

// xinside.cpp
bool insidesready();                 // after a mode is set: look the insides up again (true: there)
void putrect(int x, int y, int w, int h);  // screen memory to the X server, one request
void sendnow();                      // the requests on their way, and the server done with them
bool canholdthread();
void holdthread();                   // the library's background thread stops at its next mark
void letthreadgo();

#endif
