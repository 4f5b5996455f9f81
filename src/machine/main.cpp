// SPDX-License-Identifier: MIT
// Meravoss: start-up, the frame loop and shutdown.
#include "machine.h"
#include "keyconfig.h"
#include "replay.h"
#include "xlost.h"
#include <cstdio>
#include <cstdlib>
#include <ctime>

// A start-up step failed after the graphics mode was set: the screen is
// given back, the message goes to the desktop (or to standard output when
// there is none), and the run ends before the frame loop.
[[noreturn]] static void cannotstart(const char *text)
{
    set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    tellplayer("%s", text);
    exit(1);
}

static void init()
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

    int depths[3];
    int tries = modedepths(desktop_color_depth(), depths);
    choosemode(depths, tries);

    // Without the timer the frame loop would wait for ever, and without the
    // keyboard nothing could end it.
    if (install_timer() != 0)
        cannotstart("Error installing the timer\n");
    if (install_keyboard() != 0)
        cannotstart("Error installing the keyboard\n");
    install_mouse();
    // The mixer's voices where a device has them. Without a device the
    // library's silent driver, which has no voices to reserve, is taken as
    // it comes, and the game plays silently.
    reserve_voices(soundvoices, 0);
    set_volume_per_voice(voicevolume);
    if (install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr) != 0) {
        reserve_voices(-1, -1);
        if (install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr) != 0)
            tellplayer("Error initialising sound system\n%s\n", allegro_error);
    }

    if (const char *why = loaddata(""))
        cannotstart(why);
    wings->priority = wingspriority;
    makeregions(worldmap);

    if (install_int_ex(ticker, BPS_TO_TIMER(30)) != 0)
        cannotstart("Error starting the 30 Hz timer\n");

    buffer = create_bitmap(screenwidth, screenheight);
    if (!buffer)
        cannotstart("Error creating the back buffer\n");
}

static void deinit()
{
    clear_keybuf();
}

int main(int argc, char **argv)
{
    Options options = takeoptions(argc, argv);
    startreplay(options);
    init();
    unsigned seed = startseed(options);
    startrecording(options, seed);
    Game g = newgame(seed);

    // Each frame: the keys read once, the game moved a frame, its sounds
    // started, the frame drawn, the timer waited for, the frame shown.
    // Escape and the desktop's close request end the loop at the top of a
    // frame, whatever the screen, as the closing passage's last Space does.
    Soundstarts starts;
    for (;;) {
        Input in = playinput(readinput());
        if (isdown(in, inquit) || g.quitrequested)
            break;
        tick(g, in, starts);
        playstarts(starts);
        drawgame(g, buffer);
        waitfortick();
        present();
    }

    deinit();
    return 0;
}
END_OF_MAIN()
