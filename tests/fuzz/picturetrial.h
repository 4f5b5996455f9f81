// SPDX-License-Identifier: MIT
// One trial of a picture file's bytes, as start-up treats them: the
// game's own reading into the plain form and the header check first, and
// only if they pass, the library's own decoder, reading from memory. The fuzz target and the corpus test both run it.
#ifndef MERAVOSS_PICTURETRIAL_H
#define MERAVOSS_PICTURETRIAL_H

#include <cstddef>

struct Trial {
    const char *refused;      // the reason they were refused, null if they were not
    bool decoded;             // the library made a bitmap of them
    int w, h;                 // its size
    int headerw, headerh;     // the size the header gives (rows up or down), read here on its own
    bool plainrefused;        // the plain form made of them failed the check: never so
};

void starttrials();           // the library without a display, at 32 bits
Trial trypicture(const unsigned char *data, size_t size);

#endif
