// SPDX-License-Identifier: MIT
// One trial of a sound file's bytes, as start-up treats them: the game's
// own WAV reader, and where it takes them, the sample it makes. The fuzz
// target and the corpus test both run it.
#ifndef MERAVOSS_SOUNDTRIAL_H
#define MERAVOSS_SOUNDTRIAL_H

#include <cstddef>

struct Soundtrial {
    const char *refused;      // the reader's reason, null if it took the bytes
    bool decoded;             // a sample was made of them
    bool fits;                // its samples lie inside the file, after the headers
    bool playable;            // 8 or 16 bits, mono or stereo, at a rate the mixer steps, not empty
    bool same;                // its first and last values are the file's, at the place the data chunk gives
};

Soundtrial trysound(const unsigned char *data, size_t size);

#endif
