// SPDX-License-Identifier: MIT
// Meravoss: start-up, the frame loop and shutdown.
#include "machine.h"
#include "keyconfig.h"
#include "replay.h"
#include "xlost.h"
#include "settings.h"
#include "sound.h"
#include "controls.h"
#include "gamepad.h"
#include <cstdio>
#include <cstdlib>
#include <ctime>

// A start-up step failed after the graphics mode was set: the screen is
// given back, the message goes to standard error (and to the desktop's
// message box where there is one), and the run ends before the frame loop.
[[noreturn]] static void cannotstart(const char *text)
{
    set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    tellplayer("%s", text);
    exit(1);
}

static void init(const Options &options)
{
    watchdisplay();
    // Without a system driver every later call would crash. The library
    // says nothing when it is the X display that is missing.
    if (allegro_init() != 0) {
        const char *display = getenv("DISPLAY");
        tellplayer("Error initialising Allegro\n%s\n",
                   allegro_error[0]            ? allegro_error
                   : !display || !display[0] ? "No display could be opened (is DISPLAY set?)"
                                             : "No system driver could be started");
        exit(-1);
    }

    dropbadkeycodes();

    loadsettings();
    int depths[3];
    int tries = modedepths(desktop_color_depth(), depths);
    choosemode(depths, tries,
               options.startmode == startsaved ? settings.window : options.startmode == startwindow);

    // Without the timer the frame loop would wait for ever, and without the
    // keyboard nothing could end it.
    if (install_timer() != 0)
        cannotstart("Error installing the timer\n");
    if (install_keyboard() != 0)
        cannotstart("Error installing the keyboard\n");
    install_mouse();
    startgamepad();
    startsound();
    setloudness(settings.volume, settings.mute);

    if (const char *why = loaddata(""))
        cannotstart(why);
    wings->priority = wingspriority;
    makeregions(worldmap);

    if (install_int_ex(ticker, BPS_TO_TIMER(30)) != 0)
        cannotstart("Error starting the 30 Hz timer\n");

    buffer = create_bitmap(screenwidth, screenheight);
    if (!buffer)
        cannotstart("Error creating the back buffer\n");
    watchdisplay();
}

static void deinit()
{
    clear_keybuf();
}

int main(int argc, char **argv)
{
    Options options = takeoptions(argc, argv);
    startreplay(options);
    init(options);
    unsigned seed = startseed(options);
    startrecording(options, seed);
    Game g = newgame(seed);

    // Each frame: the keys and the gamepad read once (a window that lost
    // the focus presses pause), the player's controls taken, the game moved
    // a frame, its sounds started (or every voice held while it is
    // paused), the frame drawn, the timer waited for, the frame shown.
    // Escape and the desktop's close request end the loop at the top of a
    // frame, whatever the screen, as the closing passage's last Space does.
    Soundstarts starts;
    for (;;) {
        Input keys = readinput();
        keys.held |= readgamepad(g.paused);
        if (takefocuslost() && !g.paused)
            keys.held |= inpause;
        Input in = playinput(keys);
        if (isdown(in, inquit) || g.quitrequested)
            break;
        runcontrols(in, g.paused);
        bool paused = g.paused;
        tick(g, in, starts);
        if (g.paused != paused)
            holdvoices(g.paused);
        playstarts(starts);
        drawgame(g, buffer);
        drawheldcount(g, settings.showheld, buffer);
        drawcontrols(buffer, g.paused);
        waitfortick();
        present();
    }

    deinit();
    return 0;
}
END_OF_MAIN()
