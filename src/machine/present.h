// SPDX-License-Identifier: MIT
// The frame onto the screen (present.cpp) and the library's insides it leans
// on where they are there (xinside.cpp).
#ifndef MERAVOSS_PRESENT_H
#define MERAVOSS_PRESENT_H

#include <allegro.h>

// present.cpp
// The first and last row of now that differ from was, both included. Where
// none does, row 0 alone: every frame still reaches the X server at its
// tick. Without was (or of another size or depth), every row.
struct Rowspan {
    int first, last;
    bool whole;                      // every row, and the black around them too
};
Rowspan changedrows(BITMAP *was, BITMAP *now);
// What the screen holds, as the presents so far left it: a copy of the last
// frame sent, unless something may have spoilt the window since.
struct Shown {
    BITMAP *frame = nullptr;
    bool spoilt = true;
};
// The rows of now to send, the whole frame when the screen's copy is spoilt
// or of another size or depth; the copy then holds now.
Rowspan rowstosend(Shown &s, BITMAP *now);
void presentwhole();                 // the next present sends the whole screen (the window was spoilt)
bool todayspath();                   // MERAVOSS_PRESENT=old: the whole frame, vsync, no held thread

// xinside.cpp
bool insidesready();                 // after a mode is set: look the insides up again (true: there)
void putrect(int x, int y, int w, int h);  // screen memory to the X server, then a round trip
bool canholdthread();
void holdthread();                   // the library's background thread stops at its next mark
void letthreadgo();

#endif
