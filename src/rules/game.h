// SPDX-License-Identifier: MIT
// Meravoss: the constants, the records, the globals and main's variables,
// and the operations every file of the game shares.
#ifndef MERAVOSS_GAME_H
#define MERAVOSS_GAME_H

#include <allegro.h>
#include <atomic>
#include "layout.h"
#include "datafiles.h"
#include <cstddef>
#include <string>

const int maxvel = 15;        // speed limit of a hero body: vx*vx + vy*vy <= 225
const int maxx = screenwidth - spritewidth;
const int maxy = 457;         // lowest hero y; a falling person below it has landed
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

const int jumpercount = 16;   // people falling in a city
const int traillength = 25;   // hero centres remembered in a city
static_assert(soundvoices >= traillength + 2, "voices for a hovering catch, a landing and the select sound");
const int maplockout = 50;    // map frames after each arrival before Space enters a city

// One falling person. state 0..3 falling (and the pose drawn), caught (4).
struct Jumper {
    int x, y, xvel, yvel, state;
};

// The screens, by their code in gamestate.
enum { intro = 0, mapscreen = 1, cityscreen = 2, storyscreen = 3 };

// Globals, defined in state.cpp; init (main.cpp) loads and creates them.
extern BITMAP *buffer;        // back buffer, 640x480, copied to the screen once a frame
extern BITMAP *worldmap;
extern BITMAP *city[cities];  // landing marks are painted into these and stay
extern BITMAP *herobmp;
extern BITMAP *peoplebmp;
extern SAMPLE *hit;
extern SAMPLE *wings;
extern SAMPLE *selectwav;
extern std::atomic<int> ticks; // timer periods not yet consumed by the frame loop
extern int gamestate;
extern bool completed[cities];

// The variables of main: they live for the whole run, and a fresh Mainvars
// holds their starting values. The globals get theirs where state.cpp defines
// them and in init; a test that wants a fresh game sets those again too.
struct Mainvars {
    int mapx = 30, mapy = 30, mapxvel = 0, mapyvel = 0;       // hero on the world map
    int herox = 30, heroy = 30, heroxvel = 0, heroyvel = 0;   // hero in a city
    int screentimer = 0;      // intro caption pacing; map entry lockout
    int captionindex = 0;     // intro caption on show, 0..4
    bool spacereleased = true; // Space seen up since the last action on it
    int currentcity = 0;      // city played or whose passage shows; 5 the closing passage
    bool quitrequested = false;
    Jumper jumpers[jumpercount] = {};
    Point trail[traillength] = {};
    int trailhead = 0;        // newest point of trail
};

// state.cpp
int lengthsq(int x, int y);

// message.cpp: a start-up message, to the desktop and to standard error
void tellplayer(const char *format, ...) __attribute__((format(printf, 1, 2)));

// loading.cpp
// Loads the eleven data files from dir (empty: the working directory) into
// their globals, each checked; null, or a message naming the file and the fault.
const char *loaddata(const std::string &dir);
// The colour depths to ask for, in order, on a desktop of this depth (0: unknown).
int modedepths(int desktop, int depths[3]);


// frame.cpp: the parts of a frame around the screen
void runframe(Mainvars &m);          // clear the back buffer, run the screen of gamestate
void ticker();                       // the 30 Hz timer callback: one more tick, and wakes the wait
void waitfortick();                  // sleep until the timer has ticked, drop surplus ticks
bool spacepress(Mainvars &m, bool uselatch);

// display.cpp: the graphics mode and what reaches the screen
extern int scale;                    // the screen shows every game pixel as a scale x scale block
extern int screenleft, screentop;    // where the enlarged picture starts on the screen
int fitscale(int w, int h);          // the largest whole enlargement of 640x480 that fits w x h
void choosemode(const int *depths, int count); // the first mode that works, or a message and exit
bool closerequested();               // the desktop asked the game to close
void enlarge(BITMAP *from, BITMAP *to, int n, int left, int top);
void present();                      // buffer onto the screen, enlarged and centred

// flight.cpp
enum Release { stopping, coasting };  // what an axis does with neither of its keys held
void flyhero(int &x, int &y, int &xvel, int &yvel, Release rule);
void drawhero(int x, int y, int xvel, int yvel);

// jumpers.cpp
void spawnjumper(Mainvars &m, int i);
bool runjumpers(Mainvars &m);        // the jumper pass; true when all were caught

// the screens
void runintro(Mainvars &m);
void runworldmap(Mainvars &m);
void returntomap(Mainvars &m);       // city or story back to the map
void runcity(Mainvars &m);
void runstory(Mainvars &m);

#endif
