// SPDX-License-Identifier: MIT
// The back buffer onto the screen: enlarged by a whole number and centred,
// then sent to the X server at once. Only the rows that changed since the
// last frame are written and sent, as one rectangle, where the library's
// insides allow it (xinside.cpp); a frame after anything that may have
// spoilt the window is sent whole.
#include "machine.h"
#include "present.h"
#include <cstdint>
#include <cstdlib>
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

// Rows first to last of from onto to at (left, top), each pixel an n x n
// block. A row of from is widened straight into the first of the n rows of
// to that it covers, and that row is copied into the other n - 1, so that
// each byte of to is written once. Marked, each line goes through the
// library's line access, and the screen learns which lines changed (and
// sends each of them to the X server by itself); unmarked, the lines are
// written as the plain memory they are, and nothing is sent. Both bitmaps
// have the same depth.
static void enlargerows(BITMAP *from, BITMAP *to, int n, int left, int top, int first, int last, bool marked)
{
    int bytes = (bitmap_color_depth(from) + 7) / 8;
    size_t rowbytes = size_t(from->w) * n * bytes;
    auto line = [&](int y) {
        uintptr_t at = marked ? bmp_write_line(to, y) : reinterpret_cast<uintptr_t>(to->line[y]);
        return reinterpret_cast<unsigned char *>(at) + size_t(left) * bytes;
    };
    for (int y = first; y <= last; y++) {
        const void *row = from->line[y];
        unsigned char *out = line(top + y * n);
        switch (n == 1 ? 0 : bytes) {
        case 0: memcpy(out, row, rowbytes); break;
        case 1: widen<uint8_t>(row, out, from->w, n); break;
        case 2: widen<uint16_t>(row, out, from->w, n); break;
        case 3: widen<Pixel24>(row, out, from->w, n); break;
        default: widen<uint32_t>(row, out, from->w, n); break;
        }
        for (int k = 1; k < n; k++)
            memcpy(line(top + y * n + k), out, rowbytes);
    }
    if (marked)
        bmp_unwrite_line(to);
}

// Copies from onto to at (left, top), each pixel an n x n block, through
// the line access. (The lines of the screen are plain memory under X, so a
// line written a moment ago can be read back.)
void enlarge(BITMAP *from, BITMAP *to, int n, int left, int top)
{
    if (n == 1) {
        blit(from, to, 0, 0, left, top, from->w, from->h);
        return;
    }
    acquire_bitmap(to);
    enlargerows(from, to, n, left, top, 0, from->h - 1, true);
    release_bitmap(to);
}

bool todayspath()
{
    static const bool old = [] {
        const char *p = getenv("MERAVOSS_PRESENT");
        return p && strcmp(p, "old") == 0;
    }();
    return old;
}

Rowspan changedrows(BITMAP *was, BITMAP *now)
{
    if (!was || was->w != now->w || was->h != now->h || bitmap_color_depth(was) != bitmap_color_depth(now))
        return {0, now->h - 1, true};
    size_t bytes = size_t(now->w) * ((bitmap_color_depth(now) + 7) / 8);
    int first = 0, last = now->h - 1;
    while (first <= last && memcmp(was->line[first], now->line[first], bytes) == 0)
        first++;
    if (first > last)
        return {0, 0, false};
    while (memcmp(was->line[last], now->line[last], bytes) == 0)
        last--;
    return {first, last, false};
}

Rowspan rowstosend(Shown &s, BITMAP *now)
{
    if (s.frame && (s.frame->w != now->w || s.frame->h != now->h ||
                    bitmap_color_depth(s.frame) != bitmap_color_depth(now))) {
        destroy_bitmap(s.frame);
        s.frame = nullptr;
    }
    if (!s.frame) {
        s.frame = create_bitmap_ex(bitmap_color_depth(now), now->w, now->h);
        s.spoilt = true;
    }
    Rowspan r = s.spoilt || !s.frame ? Rowspan{0, now->h - 1, true} : changedrows(s.frame, now);
    if (s.frame)
        blit(now, s.frame, 0, r.first, 0, r.first, now->w, r.last - r.first + 1);
    s.spoilt = !s.frame;
    return r;
}

static Shown shown;                   // what the screen holds
static bool looked = false;           // the insides looked up for this mode
static bool ready = false;            // and found there
static BITMAP *lastscreen = nullptr;  // the screen, scale and place they were looked up for
static int lastscale, lastleft, lasttop;

void presentwhole()
{
    looked = false;
}

// Under X a frame drawn onto the screen waits for the library's background
// thread, which sends the screen to the X server every 10 ms, so the frames
// would reach the player 26 to 40 ms apart. Today's way (and the way where
// the insides are not there) sends every line of the screen as it is
// written, and the library's vsync then waits for the server (XSync), and
// after that polls every millisecond until the library's simulated retrace
// count moves: up to 14 ms, inside the frame's 33. The way of the insides
// sends the changed rows as one rectangle and waits for the server alone.
void present()
{
    // A new mode, or one that may have changed under the game: look again,
    // and send all of it, black bands too.
    if (!looked || screen != lastscreen || scale != lastscale || screenleft != lastleft || screentop != lasttop) {
        looked = true;
        ready = !todayspath() && insidesready();
        lastscreen = screen;
        lastscale = scale;
        lastleft = screenleft;
        lasttop = screentop;
        shown.spoilt = true;
    }
    if (!ready) {
        enlarge(buffer, screen, scale, screenleft, screentop);
        vsync();
        return;
    }
    Rowspan r = rowstosend(shown, buffer);
    acquire_bitmap(screen);
    enlargerows(buffer, screen, scale, screenleft, screentop, r.first, r.last, false);
    release_bitmap(screen);
    if (r.whole)
        putrect(0, 0, SCREEN_W, SCREEN_H);
    else
        putrect(screenleft, screentop + r.first * scale, buffer->w * scale, (r.last - r.first + 1) * scale);
}
