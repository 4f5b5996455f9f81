// SPDX-License-Identifier: MIT
// The only place where the game leans on parts of the library's X11 port
// that its manual does not document. Two of them save most of the game's
// processor time and most of the X server's:
//
// - The screen's lines are plain memory, and _xwin_update_screen(x, y, w, h)
//   sends one rectangle of them to the X server as one shared-memory put.
//   Written through the documented line access, the screen sends every
//   line it is given as a request of its own: about 1,900 a frame at 4K.
// - The library's background thread (_unix_bg_man, its pthreads manager)
//   wakes every millisecond and every 10 ms reads the X events, with a
//   round trip to the server, and mixes a block of sound. Told that its
//   "interrupts" are off, it stops at its next 10 ms mark until they are on
//   again; so the frame wait holds it while the game sleeps.
//
// Each is looked up by name when the mode is set, and used only when it is
// there, on the library's own X11 drivers; otherwise the game presents and
// waits as the manual says (the whole frame through the line access, then
// vsync), which gives the same frames at a higher cost.
#include "present.h"

#include <dlfcn.h>
#include <xalleg.h>
#include <allegro/platform/aintunix.h>

namespace {

void (*updatescreen)(int x, int y, int w, int h) = nullptr;  // _xwin_update_screen
bg_manager **bgman = nullptr;                                // &_unix_bg_man
bool heldback = false;                                       // the thread held by us

}  // namespace

bool insidesready()
{
    updatescreen = nullptr;
    bgman = nullptr;
    if (!system_driver || system_driver->id != SYSTEM_XWINDOWS || !gfx_driver ||
        (gfx_driver->id != GFX_XWINDOWS && gfx_driver->id != GFX_XWINDOWS_FULLSCREEN) ||
        !_xwin.display || !screen || !is_screen_bitmap(screen) ||
        screen->line[0] != _xwin.screen_line[0] || _xwin.virtual_width != SCREEN_W ||
        _xwin.scroll_x != 0 || _xwin.scroll_y != 0)
        return false;
    updatescreen = reinterpret_cast<void (*)(int, int, int, int)>(dlsym(RTLD_DEFAULT, "_xwin_update_screen"));
    void *threads = dlsym(RTLD_DEFAULT, "_bg_man_pthreads");
    bg_manager **man = static_cast<bg_manager **>(dlsym(RTLD_DEFAULT, "_unix_bg_man"));
    // Only the pthreads manager, the one with a thread to hold.
    if (man && threads && *man == threads && (*man)->multi_threaded && (*man)->disable_interrupts &&
        (*man)->enable_interrupts && (*man)->interrupts_disabled)
        bgman = man;
    return updatescreen != nullptr;
}

// The rectangle, written into the screen's memory without the line access,
// goes to the X server as one request.
void putrect(int x, int y, int w, int h)
{
    updatescreen(x, y, w, h);
}

// The game waits until the server has taken the frame's requests (one
// round trip), so that the frame shows at its tick.
void sendnow()
{
    XLOCK();
    XSync(_xwin.display, False);
    XUNLOCK();
}

bool canholdthread()
{
    return bgman != nullptr;
}

// The thread goes on waking each millisecond until its next 10 ms mark,
// and stops there, before its work; while held it is blocked and costs
// nothing. A signal that comes
// while it is held ends the game at once (the library does not try to shut
// down then), and the frame loop never ends while it is held: each wait
// lets it go before it returns.
void holdthread()
{
    if (bgman && !heldback) {
        (*bgman)->disable_interrupts();
        heldback = true;
    }
}

// Let go, it catches up at once: the keys that came meanwhile, a block of
// sound, and a millisecond later another block.
void letthreadgo()
{
    if (heldback) {
        heldback = false;
        (*bgman)->enable_interrupts();
    }
}
