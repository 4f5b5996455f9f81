// SPDX-License-Identifier: MIT
// What reaches the player's screen: the graphics mode (full screen at the
// whole desktop if it can be had, else a smaller mode or a window; or the
// player's window), the switch between the two, the scale and place of
// the enlarged picture on it (present.cpp puts it there), and the desktop's
// request to close the game.
#include "machine.h"
#include "present.h"
#include "xlost.h"
#include "gameicon.h"
#include <cstdlib>
#include <xalleg.h>
#include <X11/Xatom.h>
#include <allegro/platform/aintunix.h>

// The library's icon for its windows' hints, in XPM (its own picture until
// the game gives it one). The library makes its window when it starts, so
// the game's icon is in place before main.
extern "C" char **allegro_icon;
[[maybe_unused]] static char **const iconset = allegro_icon = const_cast<char **>(gameiconxpm);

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

// The game's icon on one of our windows: _NET_WM_ICON at every size, as the
// desktop's taskbars and switchers read it.
static void showicon(Window w)
{
    Atom icon = XInternAtom(_xwin.display, "_NET_WM_ICON", False);
    XChangeProperty(_xwin.display, w, icon, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(gameiconargb), int(gameiconwords));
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
    // The library puts its icon (the game's, see iconset) into the hints of
    // the window it made at start; the full-screen one gets them too.
    XWMHints *made = _xwin.wm_window != None ? XGetWMHints(_xwin.display, _xwin.wm_window) : nullptr;
    for (Window w : {_xwin.window, _xwin.fs_window, _xwin.wm_window}) {
        if (w == None)
            continue;
        XStoreName(_xwin.display, w, "Meravoss");
        XSetClassHint(_xwin.display, w, &hint);
        showicon(w);
        if (made && w != _xwin.wm_window && (made->flags & IconPixmapHint)) {
            XWMHints *h = XGetWMHints(_xwin.display, w);
            XWMHints fresh = {};
            XWMHints *to = h ? h : &fresh;
            to->flags |= made->flags & (IconPixmapHint | IconMaskHint);
            to->icon_pixmap = made->icon_pixmap;
            to->icon_mask = made->icon_mask;
            XSetWMHints(_xwin.display, w, to);
            if (h)
                XFree(h);
        }
    }
    if (made)
        XFree(made);
    XFlush(_xwin.display);
    XUNLOCK();
}

// The desktop's room for a window: the window manager's work area (the
// desktop less its panels) when it names one, else the whole desktop less
// room for panels; either way less the window's own frame.
const int framew = 16, frameh = 40;   // a title bar and borders
const int panelh = 48;                 // a panel, where the work area is not known

static bool workarea(int &w, int &h)
{
    if (!_xwin.display)
        return false;
    XLOCK();
    Atom area = XInternAtom(_xwin.display, "_NET_WORKAREA", True);
    Atom type;
    int format;
    unsigned long count = 0, after;
    unsigned char *data = nullptr;
    bool known = area != None &&
                 XGetWindowProperty(_xwin.display, DefaultRootWindow(_xwin.display), area, 0, 4, False,
                                    XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
                 type == XA_CARDINAL && format == 32 && count >= 4;
    if (known) {
        const long *box = reinterpret_cast<const long *>(data);
        w = int(box[2]);
        h = int(box[3]);
    }
    if (data)
        XFree(data);
    XUNLOCK();
    return known;
}

int windowscale(int desktopw, int desktoph, bool areaknown, int areaw, int areah)
{
    int n = areaknown ? fitscale(areaw - framew, areah - frameh)
                      : fitscale(desktopw - framew, desktoph - frameh - panelh);
    return n < 1 ? 1 : n;
}

struct Modetry {
    int card, w, h;
};

bool inwindow = false;
static int modedepthlist[3], modedepthcount;

static void framelost();
static void focuslost();

// Tries the modes in order and keeps the first that works. Full screen: the
// whole desktop, 640x480, then the largest window that fits the desktop's
// room, a 640x480 window; a window: those two windows first, then the two
// full screens. Each at the colour depths in turn. When none works the
// player gets the library's reason.
static bool setmode(bool window)
{
    int dw, dh, aw = 0, ah = 0;
    if (get_desktop_resolution(&dw, &dh) != 0 || fitscale(dw, dh) < 1) {
        dw = screenwidth;
        dh = screenheight;
    }
    bool area = workarea(aw, ah);
    int fit = windowscale(dw, dh, area, aw, ah);
    const Modetry full[] = {
        {GFX_AUTODETECT_FULLSCREEN, dw, dh},
        {GFX_AUTODETECT_FULLSCREEN, screenwidth, screenheight},
    };
    const Modetry windowed[] = {
        {GFX_AUTODETECT_WINDOWED, screenwidth * fit, screenheight * fit},
        {GFX_AUTODETECT_WINDOWED, screenwidth, screenheight},
    };
    const Modetry *first = window ? windowed : full, *then = window ? full : windowed;
    const Modetry order[] = {first[0], first[1], then[0], then[1]};
    set_window_title("Meravoss");
    framelost();
    for (int i = 0; i < 4; i++) {
        const Modetry &t = order[i];
        // On a 640x480 desktop the second try of each kind is the first again.
        if (i % 2 == 1 && t.w == order[i - 1].w && t.h == order[i - 1].h)
            continue;
        int mode = -1;
        for (int d = 0; d < modedepthcount && mode != 0; d++) {
            set_color_depth(modedepthlist[d]);
            mode = set_gfx_mode(t.card, t.w, t.h, 0, 0);
        }
        if (mode != 0)
            continue;
        inwindow = t.card == GFX_AUTODETECT_WINDOWED;
        scale = fitscale(t.w, t.h);
        screenleft = (t.w - screenwidth * scale) / 2;
        screentop = (t.h - screenheight * scale) / 2;
        watchdisplay();
        clear_bitmap(screen);
        presentwhole();
        nameourwindows();
        set_close_button_callback(askclose);
        set_display_switch_callback(SWITCH_OUT, focuslost);
        return true;
    }
    return false;
}

void choosemode(const int *depths, int count, bool window)
{
    modedepthcount = count < 3 ? count : 3;
    for (int d = 0; d < modedepthcount; d++)
        modedepthlist[d] = depths[d];
    if (setmode(window))
        return;
    tellplayer("%s\n", allegro_error);
    exit(-1);
}

// Alt+Enter or F11: the other kind of mode. Nothing of the game is in the
// screen (the back buffer is a memory bitmap), so the next frame is drawn
// onto the new one whole. When neither kind can be had any more, the game
// cannot go on.
void switchmode()
{
    if (setmode(!inwindow))
        return;
    set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    tellplayer("%s\n", allegro_error);
    exit(-1);
}

// A window that loses the focus pauses the game (the library calls this on
// its own thread): the next input read takes it. A new mode's windows come
// and go in its first frames, and the focus with them: those losses are
// not the player's.
static std::atomic<bool> focusgone{false};
const int modesettle = 15;       // frames, half a second
static int framesinmode;

static void focuslost()
{
    if (inwindow)
        focusgone = true;
}

bool takefocuslost()
{
    bool gone = focusgone.exchange(false);
    if (framesinmode < modesettle) {
        framesinmode++;
        return false;
    }
    return gone;
}

static void framelost()
{
    framesinmode = 0;
    focusgone = false;
}

// The close button: the loop ends on it as on Escape.
bool closerequested()
{
    return closeasked;
}
