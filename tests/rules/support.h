// SPDX-License-Identifier: MIT
// What every rule test stands on: Allegro started without a display, small
// stand-in pictures with one solid colour per sprite cell, a log of every
// sample started, and a fresh game for each test.
#ifndef MERAVOSS_TESTS_SUPPORT_H
#define MERAVOSS_TESTS_SUPPORT_H

#include "game.h"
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

// A fresh game: globals as at start-up, the stand-in pictures made anew,
// no key held, the sound log empty. Tests use m and the helpers below.
class Rules : public ::testing::Test {
protected:
    Mainvars m;
    void SetUp() override;
    void TearDown() override;

    static void press(int k) { key[k] = 1; }
    static void release(int k) { key[k] = 0; }
    static void releaseall();
    void frames(int n);                 // runs n frames of whatever screen is on
    void frame(bool space)              // one frame, with Space held or not
    {
        key[KEY_SPACE] = space;
        runframe(m);
    }
    int pixel(int x, int y) const { return getpixel(buffer, x, y); }
};

// Draws text in the library's font into a fresh bitmap and compares it with
// buffer at (x, y); true when every pixel matches.
bool textshown(const char *text, int x, int y, int fg, int bg);

#endif
