// SPDX-License-Identifier: MIT
// The library's own configuration (allegro.cfg, ~/.allegrorc and the
// others it looks for) looked over before the keyboard starts.
#ifndef MERAVOSS_KEYCONFIG_H
#define MERAVOSS_KEYCONFIG_H

// Leaves out, with one line each on standard error, the entries of the
// [xkeymap] table whose X key code (keycodeN, N from 8 to 255) or key
// (from 1 to KEY_MAX - 1) lies outside the keyboard's range: the library
// would write its key state past its own arrays. Every other setting stays
// as the library read it; no file is written. Returns how many were left out.
int dropbadkeycodes();

#endif
