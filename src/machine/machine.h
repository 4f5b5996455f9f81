// SPDX-License-Identifier: MIT
// The machine: mode and screen, the timer and the frame wait, the keyboard
// into the input record, the sounds, the data files and their checks, and
// the start-up messages. Everything here talks to the library or the system.
#ifndef MERAVOSS_MACHINE_H
#define MERAVOSS_MACHINE_H

#include <allegro.h>
#include <atomic>
#include <cstddef>
#include <string>
#include "game.h"
#include "draw.h"
#include "datafiles.h"

const int pan = 128;          // every sample plays centred...
const int pitch = 1000;       // ...at its own speed

// The mixer. A hovering hero's catch starts wings 25 times in one frame:
// 32 voices hold those together with landings and the select sound, each
// voice plays at 1/2^voicevolume of full scale so that they all fit under
// it, and when the voices run out wings gives way to the other sounds
// (which keep the library's priority, 128).
const int soundvoices = 32;
const int voicevolume = 4;
const int wingspriority = 64;
static_assert(soundvoices >= traillength + 2, "voices for a hovering catch, a landing and the select sound");

// sound.cpp: the sounds init loads, and the frame's sound starts played
extern SAMPLE *hit;
extern SAMPLE *wings;
extern SAMPLE *selectwav;
void playstarts(const Soundstarts &starts);

// keyboard.cpp: the keys down now, as the frame's input record. Nothing
// else of the game reads the library's key array.
Input readinput();

// regions.cpp: the rules' region table, from the world map picture
void makeregions(BITMAP *map);

// message.cpp: a start-up message, to the desktop and to standard error
void tellplayer(const char *format, ...) __attribute__((format(printf, 1, 2)));

// loading.cpp
// Loads the eleven data files from dir (empty: the working directory) into
// their globals, each checked; null, or a message naming the file and the fault.
const char *loaddata(const std::string &dir);
// The colour depths to ask for, in order, on a desktop of this depth (0: unknown).
int modedepths(int desktop, int depths[3]);

// wait.cpp: the 30 Hz timer and the wait for it
extern std::atomic<int> ticks;       // timer periods not yet consumed by the frame loop
void ticker();                       // the 30 Hz timer callback: one more tick, and wakes the wait
void waitfortick();                  // sleep until the timer has ticked, drop surplus ticks

// display.cpp: the graphics mode and what reaches the screen
extern int scale;                    // the screen shows every game pixel as a scale x scale block
extern int screenleft, screentop;    // where the enlarged picture starts on the screen
int fitscale(int w, int h);          // the largest whole enlargement of 640x480 that fits w x h
// The first mode that works, full screen or a window first, or a message and exit.
void choosemode(const int *depths, int count, bool window = false);
extern bool inwindow;                // the mode is a window
int windowscale(int desktopw, int desktoph, bool areaknown, int areaw, int areah);
void switchmode();                   // window to full screen or back, the game untouched
bool takefocuslost();                // a window lost the focus since the last call
bool closerequested();               // the window's close button was pressed
void enlarge(BITMAP *from, BITMAP *to, int n, int left, int top);
void present();                      // buffer onto the screen, enlarged and centred

#endif
