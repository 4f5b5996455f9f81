// SPDX-License-Identifier: MIT
// The back buffer onto the screen: enlarged by a whole number and centred,
// then sent to the X server at once.
#include "game.h"
#include <cstdint>
#include <cstring>

// One pixel of 24 bits, so that the widening below copies it whole.
struct Pixel24 {
    unsigned char c[3];
};

// One row, each pixel repeated n times. With n known when compiled (the
// common 2, 3 and 4) and the row taken 8 pixels at a time, the compiler
// turns the repeat into wide stores.
template <typename T, int N> static void widenby(const T *__restrict s, T *__restrict d, int w)
{
    int x = 0;
    for (; x + 8 <= w; x += 8)
        for (int i = 0; i < 8; i++)
            for (int k = 0; k < N; k++)
                d[(x + i) * N + k] = s[x + i];
    for (; x < w; x++)
        for (int k = 0; k < N; k++)
            d[x * N + k] = s[x];
}

template <typename T> static void widen(const void *from, void *to, int w, int n)
{
    const T *s = static_cast<const T *>(from);
    T *d = static_cast<T *>(to);
    switch (n) {
    case 2: widenby<T, 2>(s, d, w); return;
    case 3: widenby<T, 3>(s, d, w); return;
    case 4: widenby<T, 4>(s, d, w); return;
    }
    for (int x = 0; x < w; x++)
        for (int k = 0; k < n; k++)
            *d++ = s[x];
}

// Copies from onto to at (left, top), each pixel an n x n block. A row of
// from is widened straight into the first of the n rows of to that it
// covers, and that row is copied into the other n - 1: each byte of to is
// written once, through the library's line access, so that the screen
// learns which lines changed. The lines of the screen are plain memory
// under X, so a line written a moment ago can be read back. Both bitmaps
// have the same depth.
void enlarge(BITMAP *from, BITMAP *to, int n, int left, int top)
{
    if (n == 1) {
        blit(from, to, 0, 0, left, top, from->w, from->h);
        return;
    }
    int bytes = (bitmap_color_depth(from) + 7) / 8;
    size_t rowbytes = size_t(from->w) * n * bytes;
    acquire_bitmap(to);
    for (int y = 0; y < from->h; y++) {
        const void *row = from->line[y];
        unsigned char *first = reinterpret_cast<unsigned char *>(bmp_write_line(to, top + y * n)) + size_t(left) * bytes;
        switch (bytes) {
        case 1: widen<uint8_t>(row, first, from->w, n); break;
        case 2: widen<uint16_t>(row, first, from->w, n); break;
        case 3: widen<Pixel24>(row, first, from->w, n); break;
        default: widen<uint32_t>(row, first, from->w, n); break;
        }
        for (int k = 1; k < n; k++) {
            uintptr_t line = bmp_write_line(to, top + y * n + k);
            memcpy(reinterpret_cast<unsigned char *>(line) + size_t(left) * bytes, first, rowbytes);
        }
    }
    bmp_unwrite_line(to);
    release_bitmap(to);
}

// Under X a frame drawn onto the screen waits for the library's background
// thread, which sends the screen to the X server every few milliseconds, so
// the frames would reach the player 26 to 40 ms apart. The library's vsync
// sends it at once (and then sleeps until the library's next retrace count,
// under 10 ms, well inside the frame's 33).
void present()
{
    enlarge(buffer, screen, scale, screenleft, screentop);
    vsync();
}
