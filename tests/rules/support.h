// SPDX-License-Identifier: MIT
// What every rule test stands on: Allegro started without a display, small
// stand-in pictures with one solid colour per sprite cell, a log of every
// sample started, and a fresh game for each test, moved frame by frame
// from input records as the game's own loop moves it.
#ifndef MERAVOSS_TESTS_SUPPORT_H
#define MERAVOSS_TESTS_SUPPORT_H

#include "machine.h"
#include "rules.h"
#include <gtest/gtest.h>
#include <vector>

struct Soundstart {
    const SAMPLE *sample;
    int vol, pan, freq, loop;
};

// Every play_sample the game makes, in order (the test binaries link with
// --wrap=play_sample, so the game's calls land here).
extern std::vector<Soundstart> soundlog;
int soundcount(const SAMPLE *s);

const int white = 0xffffff;   // the intro's page, the passages' text
const int black = 0x000000;

// Colours of the stand-in pictures (32-bit pixel values).
int cellcolour(int cellx, int celly);   // the solid colour of a sprite cell
int landmarkcolour(int region);         // the stand-in map's city colours
extern const int seacolour;

// The seed every test's game is dealt from.
const unsigned testseed = 1;

// A fresh game from testseed, the stand-in pictures made anew, no key
// held, the sound log empty. Tests use g, the input record in, and the
// helpers below.
class Rules : public ::testing::Test {
protected:
    Game g;
    Input in;
    void SetUp() override;
    void TearDown() override;

    void press(unsigned bit) { in.held |= bit; }
    void release(unsigned bit) { in.held &= ~bit; }
    void hold(unsigned bit, bool down) { down ? press(bit) : release(bit); }
    void releaseall() { in.held = 0; }
    // One frame as the game's loop runs it: the tick with this input, its
    // sounds started, the frame drawn into buffer.
    void runframe();
    void frames(int n);                 // runs n frames of whatever screen is on
    void frame(bool space)              // one frame, with Space held or not
    {
        hold(inspace, space);
        runframe();
    }
    int pixel(int x, int y) const { return getpixel(buffer, x, y); }
    // City c's picture with the marks its street has now, this frame's too
    // (the game shows those from the next frame).
    BITMAP *markedcity(int c) const;
};

// Draws text in the library's font into a fresh bitmap and compares it with
// buffer at (x, y); true when every pixel matches.
bool textshown(const char *text, int x, int y, int fg, int bg);

#endif
