// SPDX-License-Identifier: MIT
// A picture file as image editors write it, read by the game itself: the
// headers of every BMP it takes, and the forms the library's decoder cannot
// be trusted with (newer headers, run-length compression, top-down rows, bit
// masks, palettes) turned in memory into the plain form it reads safely.
#ifndef MERAVOSS_BMPREAD_H
#define MERAVOSS_BMPREAD_H

#include <allegro.h>
#include <cstddef>
#include <cstdint>
#include <vector>

const int maxpicture = 4096;  // pixels across or down
// The largest picture file the game reads: maxpicture square at 32 bits,
// with the longest headers, bit masks and a palette of 256 colours.
const size_t maxpicturefile = size_t(maxpicture) * maxpicture * 4 + 14 + 124 + 12 + 256 * 4;

enum { bmprgb = 0, bmprle8 = 1, bmprle4 = 2, bmpmasks = 3, bmpalphamasks = 6 };

// What a BMP file's headers say, as far as the game reads them.
struct Bmpheader {
    uint32_t offbits;      // where the pixels start in the file
    uint32_t infosize;     // 12, 40, 52, 56, 108 or 124
    int64_t w, h;          // h below zero: the rows run top-down
    unsigned bits;         // 1, 4, 8, 16, 24 or 32
    unsigned compression;  // one of the five above
    uint32_t masks[3];     // red, green and blue, where the pixels are masked
    size_t palette;        // where the palette starts: after the headers and masks
    unsigned entry;        // bytes a palette entry takes (3 or 4)
    uint64_t colours;      // palette entries between the headers and the pixels, at most 256
    uint64_t rowbytes;     // bytes an uncompressed row takes, padded to four
};

// Null if the headers are sound (the pixel array, where uncompressed, all in
// the file; masks each one run of bits, apart), else why not.
const char *readheader(const unsigned char *file, size_t size, Bmpheader &h);
// The form the library's decoder reads safely and whole: a 12- or 40-byte
// header, rows of 24 or 32 bits bottom-up, no compression and no masks.
bool plainform(const Bmpheader &h);
// Null and plain left empty if the file is in that form already; null and
// plain filled with the same picture in that form; or why it cannot be.
const char *plainbmp(const unsigned char *file, size_t size, std::vector<unsigned char> &plain);
// A picture file's bytes made into a bitmap: read into the plain form,
// checked (checkbmp) and decoded. Null and b set, or why not.
const char *readpicture(const unsigned char *file, size_t size, BITMAP *&b);

// bmpcheck.cpp: null if the library may decode these bytes (sound headers,
// the plain form), else why not.
const char *checkbmp(const unsigned char *file, size_t size);
// loading.cpp: the library's decoder on those bytes, read from memory
BITMAP *decodebmp(const unsigned char *file, size_t size);
// loading.cpp: what is said of a data file when memory runs out loading it
extern const char *const outofmemory;

#endif
