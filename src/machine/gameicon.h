// SPDX-License-Identifier: MIT
// The game's icon, written at build time by the data generator from the
// same drawing as packaging/icons/ (tools/iconsource.cpp).
#ifndef MERAVOSS_GAMEICON_H
#define MERAVOSS_GAMEICON_H

// The icon at 16, 32, 48, 64 and 128 pixels, one after the other, each as
// its width, its height and then its pixels as 0xAARRGGBB, row by row: the
// form of the desktop's _NET_WM_ICON property.
extern const unsigned long gameiconargb[];
extern const long gameiconwords;
// The 64-pixel icon as XPM lines, for the window's hints.
extern const char *const *gameiconxpm;

#endif
