// SPDX-License-Identifier: MIT
// Meravoss: one game as one value. newgame makes it from a seed, and tick
// moves it one frame from that frame's input record; nothing else changes
// it. The rules draw nothing and play nothing: tick says which sounds the
// frame starts, and the drawing (src/draw) shows the value. Nothing here
// needs the library, so a test, a replay or a planner runs the game headless.
#ifndef MERAVOSS_GAME_H
#define MERAVOSS_GAME_H

#include "input.h"
#include "layout.h"
#include <cstdint>

const int maxvel = 15;        // speed limit of a hero body: vx*vx + vy*vy <= 225
const int maxx = screenwidth - spritewidth;
const int jumpercount = 16;   // people falling in a city
const int falldivisor = 4;    // a falling person drops yvel / falldivisor rows a frame
const int traillength = 25;   // hero centres remembered in a city
const int maplockout = 50;    // map frames after each arrival before Space enters a city
const int closingpassage = cities;  // currentcity while the closing passage shows
const int blank = -1;         // the page of a frame that shows nothing but black

// The screens, by their code in Game::screen.
enum { intro = 0, mapscreen = 1, cityscreen = 2, storyscreen = 3 };

// One falling person. state 0..3 falling (and the pose drawn), caught (4).
struct Jumper {
    int x, y, xvel, yvel, state;
};

// The random deal, the C library's additive generator carried in the
// value: seeded and dealt as srand(seed) and rand() deal them, so a seed
// deals the people a clock value dealt. One never seeded deals as seed 1,
// as rand() does before any srand().
struct Dealer {
    Dealer();
    uint32_t r[31];
    int front, rear;          // the two taps into r
};

// What the frame drew, which is not always what the tick leaves: the frame
// in which the screen changes still shows the screen it leaves, and a city
// left by Space still shows its hero where it flew to.
struct Drawn {
    int screen = intro;
    int page = 0;             // the caption or passage drawn, the city shown, or blank
    int herox = 30, heroy = 30, heroxvel = 0, heroyvel = 0;   // the hero drawn
};

// Everything one game is.
struct Game {
    int screen = intro;       // the screen that runs next frame
    Drawn shown;
    int mapx = 30, mapy = 30, mapxvel = 0, mapyvel = 0;       // hero on the world map
    int herox = 30, heroy = 30, heroxvel = 0, heroyvel = 0;   // hero in a city
    int screentimer = 0;      // intro caption pacing; map entry lockout
    int captionindex = 0;     // intro caption on show, 0..4
    bool spacereleased = true; // Space seen up since the last action on it
    int currentcity = 0;      // city played or whose passage shows; closingpassage
    bool quitrequested = false;
    bool paused = false;      // P pressed: nothing moves until it is pressed again
    bool pauseheld = false;   // the pause bit was down last frame
    bool spacefrompause = false;  // Space held since the game went on: not seen until let go
    Jumper jumpers[jumpercount] = {};
    Point trail[traillength] = {};
    int trailhead = 0;        // newest point of trail
    bool completed[cities] = {};  // cities at peace
    unsigned frame = 0;       // frames run so far
    // The landing marks on the street of each city, a column at a time:
    // the frame in which a landing first marked column x (0: never). A mark
    // made in a frame shows from the next one on.
    unsigned marked[cities][screenwidth] = {};
    Dealer dealer;
};

bool operator==(const Game &a, const Game &b);
inline bool operator!=(const Game &a, const Game &b) { return !(a == b); }

// A fresh game whose people are dealt from seed (the game uses the time).
Game newgame(unsigned seed);

// The sounds a frame may start, in the order it starts them. A frame starts
// at most a wing per trail point and a landing for each person, and a select.
enum Soundid : unsigned char { hitsound, wingssound, selectsound };
const int maxsoundstarts = jumpercount * (traillength + 1) + 1;
struct Soundstarts {
    int count = 0;
    Soundid sound[maxsoundstarts];
};

// Moves the game one frame from the frame's input; starts lists, in order,
// the sounds the frame starts.
void tick(Game &g, const Input &in, Soundstarts &starts);

// The world the rules play in, filled once by the machine from the world
// map picture: the region under each screen pixel, a city's index or opensea.
const int opensea = cities;
extern unsigned char regions[screenheight][screenwidth];
int regionat(int x, int y);   // under the pixel (x, y); opensea off the screen

// Squared length of (x, y): speeds and catch distances are compared squared.
int lengthsq(int x, int y);

#endif
