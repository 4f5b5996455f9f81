// SPDX-License-Identifier: MIT
// The first gamepad, when there is one, into the frame's input bits.
#ifndef MERAVOSS_GAMEPAD_H
#define MERAVOSS_GAMEPAD_H

#include "input.h"
#include <allegro.h>

// Looks for a pad (the library's Linux joystick driver, /dev/input/js*).
void startgamepad();
// The input bits the pad holds now: none without a pad. The quit button
// counts only while the game is paused.
unsigned readgamepad(bool paused);
// The same for a pad's state and a table of buttons (gobutton..quitbutton).
unsigned padbits(const JOYSTICK_INFO &pad, const int *buttons, bool paused);

#endif
