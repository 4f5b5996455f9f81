// SPDX-License-Identifier: MIT
// What reaches the player's screen: the graphics mode (the whole desktop if
// it can be had, else a smaller mode or a window), the back buffer enlarged
// onto it by a whole number with black around it, and the desktop's request
// to close the game.
#include "game.h"
#include <cstdlib>
#include <cstring>
#include <xalleg.h>
#include <allegro/platform/aintunix.h>

int scale = 1;            // every game pixel is a scale x scale block on the screen
int screenleft = 0;       // where the enlarged picture starts on the screen
int screentop = 0;

static std::atomic<bool> closeasked{false};

// The window manager's close button (or its Alt+F4) on a window of ours.
static void askclose()
{
    closeasked = true;
}

// The largest whole number by which the 640x480 picture fits in w x h; 0 if
// it does not fit at all.
int fitscale(int w, int h)
{
    int n = w / screenwidth;
    return h / screenheight < n ? h / screenheight : n;
}

// Every window the library made for us, the full-screen one too, carries
// the game's title and its own class (not the library's), so that a desktop
// ties it to the game's menu entry and shows its name.
static void nameourwindows()
{
    if (!_xwin.display)
        return;
    char name[] = "meravoss", group[] = "Meravoss";
    XClassHint hint = {name, group};
    XLOCK();
    for (Window w : {_xwin.window, _xwin.fs_window, _xwin.wm_window}) {
        if (w == None)
            continue;
        XStoreName(_xwin.display, w, "Meravoss");
        XSetClassHint(_xwin.display, w, &hint);
    }
    XFlush(_xwin.display);
    XUNLOCK();
}

struct Modetry {
    int card, w, h;
};

// Tries the modes in order and keeps the first that works: the whole desktop
// full screen, 640x480 full screen, the largest window that fits the desktop,
// a 640x480 window; each at the given colour depths in turn. When none works
// the player gets the library's reason.
void choosemode(const int *depths, int count)
{
    int dw, dh;
    if (get_desktop_resolution(&dw, &dh) != 0 || fitscale(dw, dh) < 1) {
        dw = screenwidth;
        dh = screenheight;
    }
    int fit = fitscale(dw, dh);
    const Modetry order[] = {
        {GFX_AUTODETECT_FULLSCREEN, dw, dh},
        {GFX_AUTODETECT_FULLSCREEN, screenwidth, screenheight},
        {GFX_AUTODETECT_WINDOWED, screenwidth * fit, screenheight * fit},
        {GFX_AUTODETECT_WINDOWED, screenwidth, screenheight},
    };
    set_window_title("Meravoss");
    for (int i = 0; i < 4; i++) {
        const Modetry &t = order[i];
        // On a 640x480 desktop the second try of each kind is the first again.
        if (i % 2 == 1 && t.w == order[i - 1].w && t.h == order[i - 1].h)
            continue;
        int mode = -1;
        for (int d = 0; d < count && mode != 0; d++) {
            set_color_depth(depths[d]);
            mode = set_gfx_mode(t.card, t.w, t.h, 0, 0);
        }
        if (mode != 0)
            continue;
        scale = fitscale(t.w, t.h);
        screenleft = (t.w - screenwidth * scale) / 2;
        screentop = (t.h - screenheight * scale) / 2;
        clear_bitmap(screen);
        nameourwindows();
        set_close_button_callback(askclose);
        return;
    }
    tellplayer("%s\n", allegro_error);
    exit(-1);
}

// The close button, or Alt+F4 where the keys reach the game (full screen,
// no window manager): the loop ends on it as on Escape.
bool closerequested()
{
    return closeasked || (key[KEY_F4] && (key_shifts & KB_ALT_FLAG));
}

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
