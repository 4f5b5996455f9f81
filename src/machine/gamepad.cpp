// SPDX-License-Identifier: MIT
// The first gamepad, read once a frame into the same input bits as the
// keyboard: its d-pad and left stick fly, its buttons (from the settings'
// table) go on, pause and, while paused, quit. No pad: nothing, and
// nothing said.
#include "gamepad.h"
#include "settings.h"
#include <allegro.h>

static bool havepad;

void startgamepad()
{
    havepad = install_joystick(JOY_TYPE_AUTODETECT) == 0 && num_joysticks > 0;
}

// A stick's direction counts from a third of its way out.
const int deadzone = 43;         // of the library's 128

static unsigned stickbits(const JOYSTICK_STICK_INFO &s)
{
    if (s.num_axis < 2)
        return 0;
    int x = s.axis[0].pos, y = s.axis[1].pos;
    unsigned held = 0;
    if (x < -deadzone)
        held |= inleft;
    if (x > deadzone)
        held |= inright;
    if (y < -deadzone)
        held |= inup;
    if (y > deadzone)
        held |= indown;
    return held;
}

unsigned padbits(const JOYSTICK_INFO &pad, const int *buttons, bool paused)
{
    // The left stick is the pad's first; the d-pad comes after the sticks
    // and triggers in the Linux order, as its last pair of axes.
    unsigned held = 0;
    if (pad.num_sticks > 0)
        held |= stickbits(pad.stick[0]);
    if (pad.num_sticks > 1)
        held |= stickbits(pad.stick[pad.num_sticks - 1]);
    for (int b = 0; b < buttonuses; b++) {
        int n = buttons[b];
        if (n < 0 || n >= pad.num_buttons || !pad.button[n].b)
            continue;
        if (b == quitbutton && !paused)
            continue;
        held |= buttontable[b].bit;
    }
    return held;
}

unsigned readgamepad(bool paused)
{
    if (!havepad || poll_joystick() != 0)
        return 0;
    return padbits(joy[0], settings.buttons, paused);
}
