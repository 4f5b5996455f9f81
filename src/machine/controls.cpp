// SPDX-License-Identifier: MIT
// The player's controls around the game, taken from the frame's input
// record: window or full screen, mute, the volume steps and the held count.
// Each acts on its press: a key held down acts once. What they change is
// remembered in the settings file.
#include "controls.h"
#include "machine.h"
#include "settings.h"
#include "sound.h"

static unsigned washeld;         // the record's bits of the frame before

void runcontrols(const Input &in, bool paused)
{
    unsigned pressed = in.held & ~washeld;
    washeld = in.held;
    bool changed = false;
    if (pressed & inscreenmode) {
        switchmode();
        changed = settings.window != inwindow;
        settings.window = inwindow;
    }
    if (pressed & (inmute | inquieter | inlouder)) {
        // A step unmutes: the player hears the level chosen.
        if (pressed & inmute)
            settings.mute = !settings.mute;
        else
            settings.mute = false;
        if ((pressed & inquieter) && settings.volume > 0)
            settings.volume--;
        if ((pressed & inlouder) && settings.volume < loudest)
            settings.volume++;
        setloudness(settings.volume, settings.mute);
        showloudness(settings.volume, settings.mute);
        changed = true;
    }
    if ((pressed & inheldcount) && !paused) {
        settings.showheld = !settings.showheld;
        changed = true;
    }
    if (changed)
        changesettings();
}

void drawcontrols(BITMAP *to, bool paused)
{
    if (paused)
        textout_ex(to, font, "Paused", pausedx, pausedy, makecol(255, 255, 255), makecol(0, 0, 0));
    drawloudness(to);
}
