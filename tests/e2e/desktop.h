// SPDX-License-Identifier: MIT
// The desktop around the game in the end-to-end tests: a window manager at
// work, the game's windows found on the screen, and the requests a task bar
// sends them. Windows are X window ids (unsigned long), so that a test file
// may include this before gtest and Xlib after it.
#ifndef MERAVOSS_E2E_DESKTOP_H
#define MERAVOSS_E2E_DESKTOP_H

#include "harness.h"

#include <string>
#include <vector>

// The window manager has framed a probe window (false after screenwait).
bool wmframes(Xserver &x);
// A mapped window named "Meravoss": its id and its client area on the screen.
bool findwindow(Xserver &x, unsigned long &win, Rect &at);
// What a task bar or pager sends: the window manager passes it on to the
// window as its close request.
void askwmtoclose(Xserver &x, unsigned long win);
// What a task bar sends when the player clicks the window's button: the
// manager gives it the focus. True once the manager says it is active
// (the request made anew while it does not, until screenwait).
bool activate(Xserver &x, unsigned long win);
// A 32-bit property of a window (the root: 0) as a list of numbers; empty
// when it is not there.
std::vector<long> cardinals(Xserver &x, unsigned long win, const char *property);

// The icon of a window's WM hints, size x size from its corner: its pixels
// as 0xRRGGBB and whether its mask holds each (false: no icon there).
bool hintsicon(Xserver &x, unsigned long win, int size, std::vector<unsigned long> &rgb,
               std::vector<bool> &mask);

#endif
