// SPDX-License-Identifier: MIT
// The command line: read before the library starts, so that --help,
// --version and every mistake are answered without a display.
#ifndef MERAVOSS_CMDLINE_H
#define MERAVOSS_CMDLINE_H

#include <string>

// How this run shows the game: as the settings say, in a window, or full screen.
enum Startmode { startsaved, startwindow, startfullscreen };

// What the player asked of this run.
struct Options {
    Startmode startmode = startsaved;
    bool seedgiven = false;
    unsigned seed = 0;        // with seedgiven: deal this game, not the time's
    std::string record;       // write this game's seed and input here ("" none)
    std::string replay;       // play the recording in this file first ("" none)
};

// The command line read: either the options to play with (status -1), or
// what to print on standard output and standard error and the status to end
// with. A relative FILE is taken from startdir when that is not empty (the
// launcher changes to the data directory, so it tells where the player was).
struct Cmdline {
    Options options;
    int status = -1;
    std::string out, err;
};
Cmdline readcmdline(int argc, const char *const *argv, const std::string &startdir);

// The options of this run from main's arguments; --help, --version and a
// mistake are answered here and end the run (status 0, 0 and 2).
Options takeoptions(int argc, char **argv);

// A seed as --seed and a replay file's seed line give it: a whole number
// from 0 to 4294967295 in decimal digits, nothing else.
bool readseed(const std::string &text, unsigned &seed);

// The game's version, from the build.
extern const char *const gameversion;

#endif
