// SPDX-License-Identifier: MIT
// Replays: a game's seed and each frame's input record, in a plain text
// file small enough to attach to a bug report:
//
//   meravoss replay 1
//   seed 1036
//   41 0          41 frames with nothing held
//   6 10          6 frames with Space held (the input bits, in hex)
//   end 47        the frames above, added up
//
// The game is its seed and its input, so the same file plays the same game
// frame for frame. Everything that changes the game must come through the
// input record. The player's own controls (sound, window, the held count)
// change nothing of the game: while a replay plays they come from the
// keyboard alone, so a replay never turns the player's sound down or writes
// their settings; quitting comes from either.
#ifndef MERAVOSS_REPLAY_H
#define MERAVOSS_REPLAY_H

#include "cmdline.h"
#include "input.h"
#include <cstdio>
#include <string>
#include <vector>

const int replayversion = 1;
// No game runs a day: a replay longer than that is damaged.
const long maxreplayframes = 24L * 60 * 60 * 30;
// The bits the keyboard gives while a replay plays: the player's controls
// (taken from the keyboard alone) and quitting (from the replay too).
const unsigned controlkeys = inmute | inquieter | inlouder | inscreenmode | inheldcount;
const unsigned livekeys = controlkeys | inquit;

struct Replayrun {
    long count;               // frames in a row...
    unsigned held;            // ...with this input
};

struct Replay {
    unsigned seed = 0;
    std::vector<Replayrun> runs;
    long frames = 0;          // the runs' counts added up
};

// Reads the replay in path: "" when it is whole, else what is wrong with it.
std::string readreplay(const std::string &path, Replay &r);

// A recording being written. After every frame the file is a whole replay
// of the game so far: the run under way and the end line are written again
// over the last ones, so a game that ends any way at all, even killed or
// with its display gone, leaves a recording that plays. A write that fails
// puts the last ones back and closes it, with why.
struct Recording {
    int fd = -1;              // open while recording
    std::string why;          // why it stopped, when it failed
    Replayrun run = {0, 0};   // the run under way
    long frames = 0;
    long runat = 0;           // where the run under way's line starts in the file
    long lastat = 0;          // where the file's tail, its last lines, starts...
    std::string last;         // ...and what they say
    bool start(const std::string &path, unsigned seed);
    bool add(const Input &in);
    bool finish();
    bool puttail(long at, const std::string &text);
};

// A frame's input while a replay plays: the recorded game keys and quit,
// the keyboard's controls and quit.
Input replayed(const Input &recorded, const Input &keyboard);

// Where a replay is being played from.
struct Playback {
    Replay replay;
    size_t run = 0;
    long played = 0;          // frames of replay.runs[run] given out
    // The next frame's record, false once the replay has ended.
    bool next(Input &in);
};

// This run's replay and recording, from the options (main calls these).
// A replay file that cannot be read is named with what is wrong with it,
// and the run ends with status 1 before anything has started.
void startreplay(const Options &o);
unsigned startseed(const Options &o);   // the replay's, --seed's or the clock's
// A recording that cannot be written is told once on standard error, and
// the game goes on unrecorded. The file is finished when the run ends.
void startrecording(const Options &o, unsigned seed);
// The frame's input: the replay's record while it lasts (with the machine's
// keys from the keyboard), then the keyboard's; recorded when recording.
Input playinput(const Input &keyboard);

#endif
