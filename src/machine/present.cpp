// SPDX-License-Identifier: MIT
// The back buffer onto the screen: enlarged by a whole number and centred,
// then sent to the X server at once. Only the parts that changed since the
// last frame are written and sent, a rectangle for each run of changed
// rows, where the library's insides allow it (xinside.cpp); a frame after
// anything that may have spoilt the window is sent whole.
#include "machine.h"
#include "present.h"
#include <algorithm>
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

// The area a of from onto to at (left, top), each pixel an n x n block. A
// row of the area is widened straight into the first of the n lines of to
// that it covers, and that line is copied into the other n - 1, so that
// each byte of to is written once. Marked, each line goes through the
// library's line access, and the screen learns which lines changed (and
// sends each of them to the X server by itself); unmarked, the lines are
// written as the plain memory they are, and nothing is sent. Both bitmaps
// have the same depth.
static void enlargearea(BITMAP *from, BITMAP *to, int n, int left, int top, Area a, bool marked)
{
    int bytes = (bitmap_color_depth(from) + 7) / 8;
    size_t rowbytes = size_t(a.w) * n * bytes;
    auto line = [&](int y) {
        uintptr_t at = marked ? bmp_write_line(to, y) : reinterpret_cast<uintptr_t>(to->line[y]);
        return reinterpret_cast<unsigned char *>(at) + size_t(left + a.x * n) * bytes;
    };
    for (int y = a.y; y < a.y + a.h; y++) {
        const unsigned char *row = from->line[y] + size_t(a.x) * bytes;
        unsigned char *out = line(top + y * n);
        switch (n == 1 ? 0 : bytes) {
        case 0: memcpy(out, row, rowbytes); break;
        case 1: widen<uint8_t>(row, out, a.w, n); break;
        case 2: widen<uint16_t>(row, out, a.w, n); break;
        case 3: widen<Pixel24>(row, out, a.w, n); break;
        default: widen<uint32_t>(row, out, a.w, n); break;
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
    enlargearea(from, to, n, left, top, {0, 0, from->w, from->h}, true);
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

// The first and last byte in which two rows of n bytes differ; false if
// they are the same. Most rows are, and memcmp tells that fastest.
static bool rowdiffers(const unsigned char *a, const unsigned char *b, size_t n, size_t &first, size_t &last)
{
    if (memcmp(a, b, n) == 0)
        return false;
    const size_t step = 64;
    first = 0;
    while (first + step < n && memcmp(a + first, b + first, step) == 0)
        first += step;
    while (a[first] == b[first])
        first++;
    last = n;
    while (last - first > step && memcmp(a + last - step, b + last - step, step) == 0)
        last -= step;
    do
        last--;
    while (a[last] == b[last]);
    return true;
}

Changes changedareas(BITMAP *was, BITMAP *now)
{
    Changes c;
    if (!was || was->w != now->w || was->h != now->h || bitmap_color_depth(was) != bitmap_color_depth(now)) {
        c.whole = true;
        c.areas.push_back({0, 0, now->w, now->h});
        return c;
    }
    int bytes = (bitmap_color_depth(now) + 7) / 8;
    // Each run of changed rows, with the columns that changed in any of them.
    // A run goes on over a gap of a few unchanged rows: one request for
    // them costs the X server less than two.
    const int gap = 4;
    int lastchanged = -gap - 1;
    for (int y = 0; y < now->h; y++) {
        size_t first, last;
        if (!rowdiffers(was->line[y], now->line[y], size_t(now->w) * bytes, first, last))
            continue;
        int x0 = int(first) / bytes, x1 = int(last) / bytes;
        if (y - lastchanged > gap + 1 || c.areas.empty()) {
            c.areas.push_back({x0, y, x1 - x0 + 1, 1});
        } else {
            Area &a = c.areas.back();
            int right = std::max(a.x + a.w, x1 + 1);
            a.x = std::min(a.x, x0);
            a.w = right - a.x;
            a.h = y - a.y + 1;
        }
        lastchanged = y;
    }
    // Nothing changed: the top left pixel alone, so that the frame still
    // reaches the X server at its tick.
    if (c.areas.empty())
        c.areas.push_back({0, 0, 1, 1});
    return c;
}

Changes tosend(Shown &s, BITMAP *now)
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
    Changes c;
    if (s.spoilt || !s.frame) {
        c.whole = true;
        c.areas.push_back({0, 0, now->w, now->h});
    } else {
        c = changedareas(s.frame, now);
    }
    if (s.frame)
        for (const Area &a : c.areas)
            blit(now, s.frame, a.x, a.y, a.x, a.y, a.w, a.h);
    s.spoilt = !s.frame;
    return c;
}

static Shown shown;                   // what the screen holds
static bool looked = false;           // the insides looked up for this mode
static bool ready = false;            // and found there
static BITMAP *lastscreen = nullptr;  // the screen, its memory, scale and place they were looked up for
static unsigned char *lastlines = nullptr;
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
// after that polls every millisecond until the library's retrace count
// moves, which its timer thread moves only when it wakes for the game's
// next tick: most of the frame, in 17 to 27 polls. The way of the insides
// sends the changed areas, a request each, and waits for the server alone.
void present()
{
    // A new mode (choosemode says so, and a new screen shows it too): look
    // again, and send all of it, black bands too.
    if (!looked || screen != lastscreen || screen->line[0] != lastlines || scale != lastscale ||
        screenleft != lastleft || screentop != lasttop) {
        looked = true;
        lastlines = screen->line[0];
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
    Changes c = tosend(shown, buffer);
    acquire_bitmap(screen);
    for (const Area &a : c.areas)
        enlargearea(buffer, screen, scale, screenleft, screentop, a, false);
    release_bitmap(screen);
    if (c.whole)
        putrect(0, 0, SCREEN_W, SCREEN_H);
    else
        for (const Area &a : c.areas)
            putrect(screenleft + a.x * scale, screentop + a.y * scale, a.w * scale, a.h * scale);
    sendnow();
}
