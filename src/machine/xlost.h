// SPDX-License-Identifier: MIT
// A display that goes away while the game runs.
#ifndef MERAVOSS_XLOST_H
#define MERAVOSS_XLOST_H

// From now on, losing the X display ends the game at once: "The display was
// lost" on standard error and exit status 255; and SIGTERM, SIGINT or
// SIGQUIT end it by that signal, never through the library's handlers.
// Called first thing at start-up, again once the library is started, and
// after every set_gfx_mode that works: the library leaves the handler alone
// when it sets a mode, but whatever else may have put its own in place in
// between is replaced.
void watchdisplay();

#endif
