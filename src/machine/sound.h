// SPDX-License-Identifier: MIT
// The sound: the mixer started quietly, the player's volume and mute, and
// the voices held still while the game is paused.
#ifndef MERAVOSS_SOUND_H
#define MERAVOSS_SOUND_H

#include <allegro.h>

// Starts the mixer. The drivers' probing prints nothing; when no driver at
// all can be started, one line on standard error says so and the game
// plays silently.
void startsound();

// The library's digital volume for the player's level (0..10; 10 the full
// loudness) or mute.
int mixvolume(int level, bool mute);
void setloudness(int level, bool mute);

// Holds every voice still (true) or lets the held ones go on (false).
void holdvoices(bool hold);

// The level caption: for a second (30 frames) after each change, "Volume 7"
// or "Sound off" in the lower left corner.
const int captionframes = 30;
const int captionx = 8, captiony = 464;
void showloudness(int level, bool mute);
void drawloudness(BITMAP *to);     // once a frame; counts the second down

#endif
