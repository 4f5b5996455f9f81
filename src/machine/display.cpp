// SPDX-License-Identifier: MIT
// What reaches the player's screen: the graphics mode (the whole desktop if
// it can be had, else a smaller mode or a window), the scale and place of
// the enlarged picture on it (present.cpp puts it there), and the desktop's
// request to close the game.
#include "machine.h"
#include "xlost.h"
#include <cstdlib>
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
        watchdisplay();
        clear_bitmap(screen);
        nameourwindows();
        set_close_button_callback(askclose);
        return;
    }
    tellplayer("%s\n", allegro_error);
    exit(-1);
}

// The close button: the loop ends on it as on Escape.
bool closerequested()
{
    return closeasked;
}
