// SPDX-License-Identifier: MIT
// The game as the end-to-end tests start it, and what they know of its
// screens: captions, the world map with its regions and hero, the cities.
#ifndef MERAVOSS_E2E_SESSION_H
#define MERAVOSS_E2E_SESSION_H

#include "harness.h"

#include <memory>
#include <string>

const int datafilecount = 11;
extern const char *const datafiles[datafilecount];  // the files the game loads, in its order
std::string datafile(const std::string &name);  // path of one in data/
int atdepth(int c, int depth);           // a colour as the screen at that depth shows it

// One run of meravoss on an Xvfb of its own, in data/ (or the given
// directory), with a home whose sound is captured and no xmessage on PATH.
// Given a seed (--seed), it deals the same people every run; more arguments
// and environment may follow. With openbox, the window manager is at work
// before the game starts.
struct Game {
    int depth;
    Xserver x;
    Soundhome home;
    Tempdir nopath;
    std::unique_ptr<Program> wm;
    Program run;
    explicit Game(int depth = 24, const std::string &datadir = "", int width = 640,
                  int height = 480, long seed = -1, const std::vector<std::string> &args = {},
                  const std::vector<std::string> &env = {}, bool openbox = false);
    ~Game();
};
std::string gamebinary();
std::string gamedata();

// A run of the game with no display at all, with these arguments, more
// environment and working directory (data/ if empty): how it ended, as
// long as it ended within timeoutms (a test failure if not).
struct Ended {
    int code = -1;
    std::string out, err;
};
// What the game itself wrote on a stream: the lines of the sound drivers'
// probing ("ALSA lib ...") left out.
std::string gamelines(const std::string &stream);
Ended nodisplayrun(const std::vector<std::string> &args, const std::vector<std::string> &extraenv = {},
                   const std::string &cwd = "", int timeoutms = exitwait);

// An intro page: white, with these lines (null for none) in black at
// (100, 16) and (100, 30), and nothing else.
bool captionpage(const Image &s, const char *first, const char *second);
// Space from the first caption to the world map.
bool walkintro(Game &g);

// The world map. The regions and their landmarks, in the order the game tests them.
struct Region {
    const char *name;
    int landx, landy;                     // in the map picture; the screen is 63 rows lower
};
const int maptop = 63;
const int regioncount = 6;                // five cities and the open sea
const int opensea = 5;
extern const Region regions[regioncount];

struct Mapview {
    Image worldmap;                       // data/worldmap.bmp as the screen shows it
    Image herocells[6];                   // data/hero.bmp's six cells, mask pink kept
    int depth;
    explicit Mapview(int depth);
    int background(int x, int y) const;   // what the map screen shows at (x, y) under no text or hero
    int regionat(int x, int y) const;     // the region whose colour lies under screen (x, y)
};
bool regionshown(const Image &s, int region, bool atpeace = false);  // name and state in the lower right
const int heromaxx = 632, heromaxy = 457;  // its corner at the right and bottom edges
// Whether a cell of the hero's sprite drawn at (x, y) explains the screen there.
bool heroat(const Mapview &v, const Image &s, int x, int y);
// The hero's top-left corner, found by its sprite on the map (false if not there).
bool findhero(const Mapview &v, const Image &s, int &x, int &y);
// The map picture and black bands, all but the hero and the texts.
bool mapshown(const Mapview &v, const Image &s);
// Flies the map hero with the arrow keys until its top-left corner is over
// a pixel of the region and the region's name shows; the hero is at rest then.
bool flytoregion(Game &g, const Mapview &v, int region, int &herox, int &heroy);

// A city: its picture, with no more than the hero, the trail and sixteen
// people drawn over it (landing marks on the pavement row aside).
const int markrow = 465;
int citydiff(const Image &s, const Image &citypicture);
bool cityshown(const Image &s, const Image &citypicture);
Image citypicture(int city, int depth);
// From the map: flies onto the city and holds Space until its picture shows.
bool entercity(Game &g, const Mapview &v, int city, int &mapx, int &mapy);
// The city hero's top-left corner: where a cell of its sprite shows, looked
// for first near x, y (where it was last seen), then over the whole screen.
// False while people drawn over it hide it.
bool findcityhero(const Mapview &v, const Image &s, int &x, int &y);

// The people of a city as spawned from a roof: each roof's top-left corner.
struct Roof {
    int x, y;
};
extern const Roof roofs[5][10];
// The sixteen people as the first entry into city c deals them in a game of
// this seed (glibc's srand(seed) and rand(), two draws each: the roof, then
// the pose), shown on s unmoved or fallen the same few rows: every roof's
// topmost person, in its pose, pixel for pixel.
bool dealtshown(const Image &s, int c, long seed, int depth);

// Plays the sweep of sweep.h on the city on the screen until it is no
// longer shown (true: brought to peace) or timeoutms have passed; x, y the
// hero as last seen.
bool sweeptopeace(Game &g, const Mapview &v, int city, int timeoutms, int &x, int &y);

// The story passages, by city, then the closing one: white on black at
// x 100, each line whole as far as the screen goes, and nothing else.
const int closingpassage = 5;
bool passageshown(const Image &s, int passage);

// From the map onto city c and in, brought to peace by the sweep within
// timeoutms, and on its passage, still shown a moment later; test failures
// on the way. mapx, mapy: where the map hero entered. Given a seed, the
// people the entry deals are checked against it first.
void playtopassage(Game &g, const Mapview &v, int c, int timeoutms, long seed, int &mapx,
                   int &mapy);

#endif
