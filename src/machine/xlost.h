// SPDX-License-Identifier: MIT
// A display that goes away while the game runs.
#ifndef MERAVOSS_XLOST_H
#define MERAVOSS_XLOST_H

// From now on, losing the X display ends the game at once: "The display was
// lost" on standard error and exit status 255. Called after every
// set_gfx_mode that works, since the mode setting may put its own in place.
void watchdisplay();

#endif
