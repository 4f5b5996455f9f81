// SPDX-License-Identifier: MIT
// The player's controls around the game: the screen mode, the sound and the
// held count, from the frame's input record.
#ifndef MERAVOSS_CONTROLS_H
#define MERAVOSS_CONTROLS_H

#include "input.h"
#include "layout.h"
#include <allegro.h>

// Once a frame, before the game moves: acts on each control key pressed
// since the frame before, and remembers what it changed. While the game is
// paused the held count stays as it is.
void runcontrols(const Input &in, bool paused);

// Over the drawn frame: "Paused" in the middle while the game is paused,
// and the level caption for a second after each change of the sound.
const int pausedx = (screenwidth - 6 * 8) / 2, pausedy = (screenheight - 8) / 2;
void drawcontrols(BITMAP *to, bool paused);

#endif
