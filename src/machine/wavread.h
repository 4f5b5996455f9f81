// SPDX-License-Identifier: MIT
// A WAV sound read by the game itself, from the bytes of its file, into one
// of the library's samples: the library's own loader never sees the file.
#ifndef MERAVOSS_WAVREAD_H
#define MERAVOSS_WAVREAD_H

#include <allegro.h>
#include <cstddef>
#include <cstdint>

// The rates the library's mixer steps through and ends a one-second sound
// within its length, give or take one mixing block (measured: README).
const uint32_t lowestrate = 8000;
const uint32_t highestrate = 192000;
// The longest sound the game takes: 60 s at the highest rate, 16-bit
// stereo, with 4 KiB for its headers and other chunks.
const size_t maxsoundfile = size_t(60) * highestrate * 4 + 4096;

// What the headers of a WAV file give, as far as they were read.
struct Wavinfo {
    unsigned channels, bits;  // 1 or 2; 8 or 16
    uint32_t rate;
    size_t data, frames;      // where the samples start in the file; how many frames
};

// Null if the bytes are a WAV sound the game can play (and info says what
// it holds), else what is wrong with them.
const char *checkwav(const unsigned char *file, size_t size, Wavinfo &info);
// The sound of a checked file as a sample of the library (8 bits unsigned,
// 16 bits unsigned in the machine's order, stereo interleaved); null when
// there is no memory for it.
SAMPLE *decodewav(const unsigned char *file, const Wavinfo &info);

#endif
