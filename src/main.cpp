// SPDX-License-Identifier: MIT
// Meravoss: start-up, the frame loop and shutdown.
#include "game.h"
#include <cstdio>
#include <cstdlib>
#include <ctime>

static void ticker()
{
    ticks++;
}

// A data file is missing or unreadable: the message goes to the desktop (or
// to standard output when there is none) and the run ends before the frame
// loop, with the screen given back first.
[[noreturn]] static void cannotload(const char *name)
{
    set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    tellplayer("Error loading data file %s\n", name);
    exit(1);
}

static BITMAP *loadpicture(const char *name)
{
    BITMAP *b = load_bitmap(name, nullptr);
    if (!b)
        cannotload(name);
    return b;
}

static SAMPLE *loadsound(const char *name)
{
    SAMPLE *s = load_sample(name);
    if (!s)
        cannotload(name);
    return s;
}

static void init()
{
    // Without a display there is no system driver, and every later call would crash.
    if (allegro_init() != 0) {
        tellplayer("Error initialising Allegro\n%s\n",
                        allegro_error[0] ? allegro_error : "No display could be opened (is DISPLAY set?)");
        exit(-1);
    }

    int depth = desktop_color_depth();
    set_color_depth(depth == 0 ? 32 : depth);
    if (set_gfx_mode(GFX_AUTODETECT_FULLSCREEN, screenwidth, screenheight, 0, 0) != 0) {
        tellplayer("%s\n", allegro_error);
        exit(-1);
    }

    for (int c = 0; c < cities; c++)
        completed[c] = false;
    srand(time(nullptr));

    install_timer();
    install_keyboard();
    install_mouse();
    if (install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr) != 0)
        tellplayer("Error initialising sound system\n%s\n", allegro_error);

    worldmap = loadpicture("worldmap.bmp");
    city[0] = loadpicture("city1.bmp");
    city[1] = loadpicture("city2.bmp");
    city[2] = loadpicture("city3.bmp");
    city[3] = loadpicture("city4.bmp");
    city[4] = loadpicture("city5.bmp");
    herobmp = loadpicture("hero.bmp");
    peoplebmp = loadpicture("people.bmp");
    hit = loadsound("hit.wav");
    wings = loadsound("wings.wav");
    selectwav = loadsound("select.wav");

    install_int_ex(ticker, BPS_TO_TIMER(30));

    buffer = create_bitmap(screenwidth, screenheight);
    if (!buffer) {
        set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
        tellplayer("Error creating the back buffer\n");
        exit(1);
    }
}

static void deinit()
{
    clear_keybuf();
}

int main()
{
    Mainvars m;
    init();
    m.quitrequested = false;

    // Escape is read here only, at the top of a frame, whatever the screen.
    while (!key[KEY_ESC] && !m.quitrequested) {
        runframe(m);
        waitfortick();
        stretch_blit(buffer, screen, 0, 0, screenwidth, screenheight, 0, 0, screenwidth, screenheight);
    }

    deinit();
    return 0;
}
END_OF_MAIN()
